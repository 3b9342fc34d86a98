/*
 * Keeps one physics body per collider in step with its scene object. OnEnable creates the body or
 * switches the existing one back on, OnDisable only switches it off, and ReleaseBody destroys it.
 * BodyLink carries placement both ways: Sync pushes Transform changes into the world, and
 * WriteBack copies the body's pose to the Transform. Both use the values remembered in the link to
 * skip work and to tell moves made by code from those made by the simulation.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

#include <algorithm>

namespace nb {

namespace {
// Exact: the fuzzy == of the value types would hide small moves made by code.
bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
} // namespace

void BodyLink::Sync(const SceneObject& owner) {
    PhysicsWorld& world = Physics::world();
    if (!world.IsValid(id)) return;
    const Transform* t = owner.transform();
    // Reading a world placement walks the parents with matrices; skip it when nothing moved.
    if (uint64_t now = t->worldStamp(); now != stamp) {
        stamp = now;
        Vec3 p = t->position(), s = t->lossyScale();
        Quat r = t->rotation();
        if (!Same(s, scale)) {
            world.SetScale(id, s);
            scale = s;
            // Clearing this makes the next WriteBack copy the pose again even if the body itself
            // reports the same numbers as before.
            wroteBack = false;
        }
        if (!Same(p, position) || !Same(r, rotation)) {
            world.SetPose(id, p, r);
            position = p;
            rotation = r;
            wroteBack = false;
        }
    }
    // Checked outside the stamp test, so a new layer is passed on even when the object has not
    // moved.
    if (owner.layer() != layer) {
        world.SetLayer(id, owner.layer());
        layer = owner.layer();
    }
}

void BodyLink::WriteBack(SceneObject& owner) {
    PhysicsWorld& world = Physics::world();
    if (!world.IsValid(id)) return;
    Transform* t = owner.transform();
    Vec3 p = world.GetPosition(id);
    Quat r = world.GetRotation(id);
    // Skips a body at rest. It compares with the raw body pose saved last time, not with position
    // and rotation, which hold the Transform's converted values and may differ by rounding. The
    // stamp must match too, or a Transform moved since then would be left where it is.
    if (wroteBack && Same(p, bodyPosition) && Same(r, bodyRotation) && t->worldStamp() == stamp) return;
    t->SetPositionAndRotation(p, r);
    // What the Transform holds after its own conversions, so the next sync sees no change.
    position = t->position();
    rotation = t->rotation();
    stamp = t->worldStamp();
    wroteBack = true;
    bodyPosition = p;
    bodyRotation = r;
}

Collider::~Collider() {
    Physics::Untrack(this);
    // Covers a collider whose body was not released before; ReleaseBody clears the link, so the
    // body is not destroyed twice.
    if (!link_.id.IsNull()) Physics::world().DestroyBody(link_.id);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    Physics::world().SetTrigger(link_.id, isTrigger);
}

Rigidbody* Collider::attachedRigidbody() const {
    return sceneObject() ? sceneObject()->GetComponent<Rigidbody>() : nullptr;
}

// The whole shape is rebuilt from the fields, so a setter must store its new value before calling
// this.
void Collider::ShapeChanged() { Physics::world().SetShape(link_.id, Shape()); }

void Collider::OnEnable() {
    Physics::JoinFrame();
    PhysicsWorld& world = Physics::world();
    const Transform* t = transform();
    if (!world.IsValid(link_.id)) {
        BodyDef def;
        def.shape = Shape();
        def.position = t->position();
        def.rotation = t->rotation();
        def.scale = t->lossyScale();
        def.layer = sceneObject()->layer();
        def.isTrigger = isTrigger_;
        def.owner = this;
        // Colliders under a rigid body are parts of it and must not push it around.
        if (Rigidbody* rb = sceneObject()->GetComponentInParent<Rigidbody>(true)) def.group = rb->id().index;
        link_ = {world.CreateBody(def), def.position, def.rotation, def.scale, def.layer};
    } else {
        world.SetEnabled(link_.id, true);
        // The Transform or layer may have changed while the body was switched off, so it catches
        // up here.
        link_.Sync(*sceneObject());
    }
    Physics::Track(this);
    if (Rigidbody* rb = attachedRigidbody(); rb && rb->isActiveAndEnabled()) rb->Bind();
}

void Collider::OnDisable() {
    Physics::world().SetEnabled(link_.id, false);
    Physics::Untrack(this);
    // A deactivated object takes its rigid body down too; only a collider switched off alone
    // hands the body on to the next collider.
    if (!sceneObject()->activeInHierarchy()) return;
    // Only the collider that the rigid body is using needs a rebind; switching off another one
    // changes nothing for it.
    if (Rigidbody* rb = attachedRigidbody(); rb && rb->isActiveAndEnabled() && rb->collider_ == this)
        rb->Bind();
}

void Collider::OnDestroy() { ReleaseBody(); }

void Collider::ReleaseBody() {
    Physics::Untrack(this);
    Rigidbody* rb = attachedRigidbody();
    bool drivenByBody = rb && rb->collider_ == this;
    // Read before the body is destroyed, so that the motion can be given to the body bound next.
    Vec3 velocity = drivenByBody ? rb->velocity() : Vec3{};
    Physics::world().DestroyBody(link_.id);
    link_ = {};
    if (drivenByBody) {
        // The old binding is cleared before Bind runs, as it refers to a body that no longer
        // exists. An inactive rigid body is left unbound, and the saved velocity is dropped.
        rb->collider_.reset();
        rb->bound_ = false;
        if (rb->isActiveAndEnabled()) {
            rb->Bind();
            rb->SetVelocity(velocity);
        }
    }
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Out-of-range values are pulled to the nearest end: -1 becomes 0 and 5 becomes 2.
    direction_ = std::clamp(direction, 0, 2);
    ShapeChanged();
}

} // namespace nb
