/*
 * Drives one world body on behalf of its object: the body of a collider on that object, or a
 * shapeless one held in own_. Bind makes that choice and carries the motion across when it
 * changes, and Link then tells the other methods which body is current. Settings live in the
 * fields and are also sent to the world, so a newly chosen body can be given all of them.
 * Placement goes through the link's Sync to keep Transform and body in agreement.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics.h"
#include "platform/scene_object.h"

#include <algorithm>

namespace nb {

// Copies the settings only. collider_, own_ and bound_ start empty, so the copy never drives or
// destroys the original's body and gets its own from Bind.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), useGravity_(other.useGravity_), isKinematic_(other.isKinematic_), mass_(other.mass_),
      drag_(other.drag_), angularDrag_(other.angularDrag_), constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
    Physics::Untrack(this);
    // Does nothing after OnDestroy, which empties own_.
    if (!own_.id.IsNull()) Physics::world().DestroyBody(own_.id);
}

BodyLink* Rigidbody::Link() {
    if (!bound_) return nullptr;
    // The handle reads null once its collider is gone, and the shapeless body, if there is one, is
    // used instead.
    if (Collider* c = collider_.get()) return &c->link_;
    return own_.id.IsNull() ? nullptr : &own_;
}

const BodyLink* Rigidbody::Link() const { return const_cast<Rigidbody*>(this)->Link(); }

BodyId Rigidbody::bodyId() const {
    const BodyLink* link = Link();
    return link ? link->id : BodyId{};
}

void Rigidbody::Apply(BodyId id) const {
    PhysicsWorld& world = Physics::world();
    world.SetMotion(id, motion());
    world.SetMass(id, mass_);
    world.SetDrag(id, drag_, angularDrag_);
    world.SetUseGravity(id, useGravity_);
    world.SetConstraints(id, constraints_);
}

void Rigidbody::Bind() {
    PhysicsWorld& world = Physics::world();
    Collider* chosen = nullptr;
    for (Collider* c : sceneObject()->GetComponents<Collider>())
        if (c->isActiveAndEnabled() && world.IsValid(c->link_.id)) {
            chosen = c;
            break;
        }
    if (bound_ && chosen == collider_.get() && (chosen || world.IsValid(own_.id))) return;

    // The motion so far carries over to whichever body takes over.
    BodyId previous = bodyId();
    // Read before anything is destroyed below, because the previous body may be own_.
    Vec3 velocity = world.GetVelocity(previous), spin = world.GetAngularVelocity(previous);
    // A collider that no longer carries the rigid body goes back to being static; left dynamic, it
    // would go on moving by itself.
    if (Collider* old = collider_.get(); old && old != chosen) world.SetMotion(old->link_.id, Motion::Static);

    if (chosen) {
        collider_ = chosen;
        world.DestroyBody(own_.id);
        own_ = {};
        Apply(chosen->link_.id);
    } else {
        collider_.reset();
        if (!world.IsValid(own_.id)) {
            const Transform* t = transform();
            BodyDef def;
            def.position = t->position();
            def.rotation = t->rotation();
            def.scale = t->lossyScale();
            def.layer = sceneObject()->layer();
            // The link starts with the very pose the body was created with, so the two agree from
            // the outset.
            own_ = {world.CreateBody(def), def.position, def.rotation, def.scale, def.layer};
        }
        // A shapeless body kept from before may have been switched off by OnDisable.
        world.SetEnabled(own_.id, true);
        Apply(own_.id);
    }
    // Must be set before bodyId() is called below: Link() returns null while it is false, and the
    // saved velocities would go to an empty id.
    bound_ = true;
    SetGroupOfParts(id().index);
    BodyId now = bodyId();
    world.SetVelocity(now, velocity);
    world.SetAngularVelocity(now, spin);
}

void Rigidbody::SetGroupOfParts(uint32_t group) {
    for (Collider* c : sceneObject()->GetComponentsInChildren<Collider>(true))
        Physics::world().SetGroup(c->link_.id, group);
}

void Rigidbody::OnEnable() {
    Physics::JoinFrame();
    Bind();
    Physics::Track(this);
}

void Rigidbody::OnDisable() {
    Physics::Untrack(this);
    // The shapeless body is switched off but kept, so Bind can use it again. Clearing bound_ makes
    // Link() return null until then.
    Physics::world().SetEnabled(own_.id, false);
    bound_ = false;
}

void Rigidbody::OnDestroy() {
    Physics::Untrack(this);
    PhysicsWorld& world = Physics::world();
    // The collider may outlive this component, so its body returns to static and, with group 0,
    // its parts leave the shared group. Both need collider_ and the object, hence the clearing
    // comes after.
    if (Collider* c = collider_.get()) world.SetMotion(c->link_.id, Motion::Static);
    SetGroupOfParts(0);
    world.DestroyBody(own_.id);
    own_ = {};
    collider_.reset();
    bound_ = false;
}

Vec3 Rigidbody::velocity() const { return Physics::world().GetVelocity(bodyId()); }
void Rigidbody::SetVelocity(Vec3 velocity) { Physics::world().SetVelocity(bodyId(), velocity); }
Vec3 Rigidbody::angularVelocity() const { return Physics::world().GetAngularVelocity(bodyId()); }
void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    Physics::world().SetAngularVelocity(bodyId(), radiansPerSecond);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    // Like the other setters, stores the value first, so that Apply can hand it to a body bound
    // later.
    useGravity_ = useGravity;
    Physics::world().SetUseGravity(bodyId(), useGravity);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    isKinematic_ = isKinematic;
    Physics::world().SetMotion(bodyId(), motion());
}

void Rigidbody::SetMass(float mass) {
    // A mass of 0 or -5 is stored as 0.0001.
    mass_ = std::max(mass, 1e-4f);
    Physics::world().SetMass(bodyId(), mass_);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    Physics::world().SetDrag(bodyId(), drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    Physics::world().SetDrag(bodyId(), drag_, angularDrag_);
}

void Rigidbody::SetConstraints(int constraintBits) {
    // Drops bits that name no constraint: 255 is stored as 126.
    constraints_ = constraintBits & kFreezeAll;
    Physics::world().SetConstraints(bodyId(), constraints_);
}

void Rigidbody::MovePosition(Vec3 position) {
    // A bound body takes the move at the next step; with none bound, the Transform is set
    // immediately.
    if (bound_)
        Physics::world().MovePosition(bodyId(), position);
    else if (transform())
        transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (bound_)
        Physics::world().MoveRotation(bodyId(), rotation);
    else if (transform())
        transform()->SetRotation(rotation);
}

Vec3 Rigidbody::position() const {
    const BodyLink* link = Link();
    if (!link) return transform() ? transform()->position() : Vec3{};
    // Code may have moved the object since the last step; the body is where the object is.
    const_cast<BodyLink*>(link)->Sync(*sceneObject());
    return Physics::world().GetPosition(link->id);
}

void Rigidbody::SetPosition(Vec3 position) {
    if (!transform()) return;
    transform()->SetPosition(position);
    // Pushes the new place to the body now instead of at the next step, so a read straight
    // afterwards finds both in agreement.
    if (BodyLink* link = Link()) link->Sync(*sceneObject());
}

Quat Rigidbody::rotation() const {
    const BodyLink* link = Link();
    if (!link) return transform() ? transform()->rotation() : Quat{};
    // The cast is needed because Sync updates the link's record of the last seen pose, even in a
    // const getter.
    const_cast<BodyLink*>(link)->Sync(*sceneObject());
    return Physics::world().GetRotation(link->id);
}

void Rigidbody::SetRotation(Quat rotation) {
    if (!transform()) return;
    transform()->SetRotation(rotation);
    if (BodyLink* link = Link()) link->Sync(*sceneObject());
}

} // namespace nb
