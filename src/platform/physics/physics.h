// Physics: the scene's side of the physics world — ray casts, gravity, the layer collision
// matrix, contact records, and the per-step work that keeps scene objects and bodies in step.
//
//   RaycastHit hit;
//   if (Physics::Raycast(origin, Vec3::left, hit, kInfinity, answerLayer)) hit.sceneObject->name;
//   for (RaycastHit& h : Physics::RaycastAll(ray)) ...          nearest first
//   Physics::SetGravity({0, -9.81f, 0});  Physics::IgnoreLayerCollision(8, 9);
//
// Each physics step of the frame (after the components' OnPhysicsStep callbacks):
//   1. placement changes made by code (Transform position, rotation, scale, the object's
//      layer) are pushed to the bodies;
//   2. the world steps by the fixed step;
//   3. simulated and kinematic bodies write their placement back to their Transforms;
//   4. contact records go to the components of both objects that derive from
//      `CollisionReceiver` (OnCollision* for solid pairs, OnTrigger* when either is a trigger).
// Ray casts also push pending placement changes first, once per frame, so a collider moved
// by code is hit at its new place from the next frame on (`SyncTransforms()` does it at once).
// Colliders on inactive objects, and disabled colliders, are neither hit nor touched.
// A ray that starts inside a collider does not hit that collider; triggers are hit like any
// other collider.
//
// The module joins the frame of the current Engine by itself when its first component is
// created; nothing needs to set it up.
//
// Depends on: platform/physics/world.h, platform/ray.h, platform/ref.h; the engine in the .cpp.
#pragma once

#include "platform/physics/world.h"
#include "platform/ray.h"
#include "platform/ref.h"

#include <vector>

namespace nb {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; // empty for a collider without a rigid body
    Ref<SceneObject> sceneObject;

    Transform* transform() const; // of sceneObject, or nullptr
};

// What a receiver learns about a contact: everything is about the other party.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<SceneObject> sceneObject;
    Vec3 point;            // world space; zero on exit
    Vec3 normal;           // pointing from the other object towards the receiver; zero on exit
    Vec3 relativeVelocity; // the other's velocity minus the receiver's

    Transform* transform() const; // of sceneObject, or nullptr
};

// Mix into a component to hear about contacts of the colliders on its object.
class CollisionReceiver {
  public:
    virtual ~CollisionReceiver() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
};

class Physics {
  public:
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = DefaultRaycastLayers);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        LayerMask layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = DefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              LayerMask layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask layerMask = DefaultRaycastLayers);

    static Vec3 gravity();
    static void SetGravity(Vec3 gravity); // default (0, -9.81, 0)

    // Throw std::out_of_range for a layer outside 0..31.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static void SyncTransforms();
    // One physics step as the frame runs it (steps 1-4 above).
    static void Simulate(float dt);

    static PhysicsWorld& world();

  private:
    friend class Collider;
    friend class Rigidbody;

    static void JoinFrame();
    static void Track(Collider* c);
    static void Untrack(Collider* c);
    static void Track(Rigidbody* rb);
    static void Untrack(Rigidbody* rb);
    static RaycastHit ToHit(const RayHit& h);
    static void SyncOncePerFrame();
    static void DeliverContacts();
};

} // namespace nb
