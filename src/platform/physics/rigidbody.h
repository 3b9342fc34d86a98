// Rigidbody: makes its object simulated (or kinematic) in the physics world.
//
//   auto* rb = go->AddComponent<Rigidbody>();
//   rb->SetUseGravity(false); rb->SetConstraints(kFreezePositionY | kFreezeRotation);
//   rb->MovePosition(rb->position() + forward * speed * Time::deltaTime());   // in OnPhysicsStep
//   rb->SetVelocity(Vec3::zero);
//
// The body's shape is the first enabled collider on the same object; without one the body
// still moves and falls, but touches nothing. Further colliders on the object or below it
// follow the object's placement and never touch the body itself. A kinematic body ignores forces and gravity
// and goes where MovePosition/MoveRotation send it, pushing simulated bodies on the way; on a simulated body
// those moves place it at the next step and keep its velocity. Constraint bits (see RigidbodyConstraints in
// world.h): freeze position x 2, y 4, z 8, rotation x 16, y 32, z 64, about the world axes; 126 freezes
// everything. Settings read back what was set even before the object is in a scene; velocities read zero
// until then.
//
// Depends on: platform/physics/collider.h, platform/physics/world.h, platform/component.h.
#pragma once

#include "platform/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/world.h"

namespace nb {

class Rigidbody final : public Component {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const; // radians per second
    void SetAngularVelocity(Vec3 radiansPerSecond);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    float mass() const { return mass_; }
    void SetMass(float mass); // kept above a small minimum
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraintBits);

    // Physics moves, carried out by the next step.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    // The body's placement; setting it teleports the body and its object at once.
    Vec3 position() const;
    void SetPosition(Vec3 position);
    Quat rotation() const;
    void SetRotation(Quat rotation);

    BodyId bodyId() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Physics;
    friend class Collider;

    // The link of the body this rigid body drives: its collider's, or its own shapeless one.
    BodyLink* Link();
    const BodyLink* Link() const;
    // Takes the first enabled collider of the object as its body, or a shapeless one.
    void Bind();
    void Unbind();
    void Apply(BodyId id) const;
    void SetGroupOfParts(uint32_t group);
    Motion motion() const { return isKinematic_ ? Motion::Kinematic : Motion::Dynamic; }

    Ref<Collider> collider_;
    BodyLink own_; // used only while no collider is bound
    bool bound_ = false;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float mass_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    int constraints_ = kConstraintsNone;
};

} // namespace nb
