// Colliders: the shapes scene objects are touched and hit by.
//
//   auto* box = go->AddComponent<BoxCollider>();      box->SetSize({1, 2, 1});
//   auto* ball = go->AddComponent<SphereCollider>();  ball->SetRadius(0.3f);
//   auto* body = go->AddComponent<CapsuleCollider>(); body->SetHeight(1.8f); body->SetDirection(1);
//
// Every shape has a centre offset in the object's local space and follows the object's scale
// (a sphere takes the largest axis, a capsule's radius the larger of its two cross axes).
// A collider on an object with a `Rigidbody` moves with that body — the first enabled
// collider of the object is the body's shape; without a rigid body a collider is static: it
// moves only when code moves its object. A trigger reports contacts (OnTrigger*) and pushes
// nothing. A disabled collider, or one on an inactive object, is out of the world.
//
// Depends on: platform/physics/world.h, platform/component.h; physics.h in the .cpp.
#pragma once

#include "platform/component.h"
#include "platform/physics/world.h"

namespace nb {

class Rigidbody;

// Where a body was last seen on its object, so that only real changes reach the world.
struct BodyLink {
    BodyId id;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    int layer = -1;
    uint64_t stamp = 0; // the object's Transform::worldStamp() when last compared; 0: never
    // The body's pose as the last write-back took it; while the body stays there and nothing
    // moved the object since, writing it back again would change nothing.
    bool wroteBack = false;
    Vec3 bodyPosition{};
    Quat bodyRotation{};

    void Sync(const SceneObject& owner); // object -> body when anything changed
    void WriteBack(SceneObject& owner);  // body -> object
};

class Collider : public Behaviour {
  public:
    ~Collider() override;

    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    Rigidbody* attachedRigidbody() const;
    // Empty until the collider is in a scene on an active object.
    BodyId bodyId() const { return link_.id; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Collider() = default;
    Collider(const Collider& other)
        : Behaviour(other), center_(other.center_), isTrigger_(other.isTrigger_) {}
    virtual ShapeDef Shape() const = 0;
    void ShapeChanged();

  private:
    friend class Physics;
    friend class Rigidbody;

    void ReleaseBody();

    BodyLink link_;
    Vec3 center_;
    bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

  protected:
    ShapeDef Shape() const override { return ShapeDef::Box(size_, center()); }

  private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    ShapeDef Shape() const override { return ShapeDef::Sphere(radius_, center()); }

  private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; } // end to end, caps included
    void SetHeight(float height);
    int direction() const { return direction_; } // 0 x, 1 y, 2 z
    void SetDirection(int direction);            // clamped to 0..2

  protected:
    ShapeDef Shape() const override { return ShapeDef::Capsule(radius_, height_, direction_, center()); }

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace nb
