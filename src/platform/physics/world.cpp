/*
 * Wraps the Bullet rigid-body library behind generation-checked handles, keeping for each body a
 * slot that holds its settings next to the library objects built from them. Setters resolve the id
 * through Get; those that alter shape, layer, group, trigger or motion take the body out of the
 * world, change it and put it back through Rebuild. Step refreshes the layer filters, applies
 * queued moves, simulates once, then compares the contact manifolds with the previously touching
 * pairs to produce events. Ray casts let the broadphase pick candidates and then run their own
 * exact tests, so they also work between steps.
 */
#include "platform/physics/world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace nb {

namespace {

// btScalar is float or double depending on how the library is built, so these helpers cast each
// component; brace initialisation would reject an implicit narrowing.
btVector3 ToBt(Vec3 v) { return {btScalar(v.x), btScalar(v.y), btScalar(v.z)}; }
Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion ToBt(Quat q) { return {btScalar(q.x), btScalar(q.y), btScalar(q.z), btScalar(q.w)}; }
Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

// Resting contacts hover around zero separation; a little slack keeps them from flickering.
constexpr btScalar kTouchingDistance = 0.005;
// The library reads a mass of 0 as "immovable", so a dynamic body needs a mass above zero to move
// at all.
constexpr float kMinMass = 1e-4f;
// Keeps radii and half extents above zero, which the ray tests rely on when they divide by the
// radius to get a unit normal.
constexpr float kMinExtent = 1e-4f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// The scene's drag is "per second"; the library's damping is the fraction lost per second.
btScalar DragToDamping(float drag) { return btScalar(1 - std::exp(-std::max(drag, 0.0f))); }

} // namespace

// Fields of the other kinds keep their defaults; BuildShape reads just the ones that belong to
// `kind`.
ShapeDef ShapeDef::Box(Vec3 size, Vec3 centre) {
    ShapeDef s;
    s.kind = Kind::Box;
    s.size = size;
    s.centre = centre;
    return s;
}

ShapeDef ShapeDef::Sphere(float radius, Vec3 centre) {
    ShapeDef s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    s.centre = centre;
    return s;
}

ShapeDef ShapeDef::Capsule(float radius, float height, int direction, Vec3 centre) {
    ShapeDef s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    // The direction is later used as a component index (0 to 2) in BuildShape, Contains and
    // RayCapsule, so it is clamped here.
    s.direction = std::clamp(direction, 0, 2);
    s.centre = centre;
    return s;
}

struct PhysicsWorld::Impl {
    struct Body {
        // Part of the id handed out, and raised by DestroyBody. Destroying {5, 1} leaves slot 5 at
        // generation 2: the old id then fails in Get, and the next body in that slot is {5, 2}.
        uint32_t generation = 1;
        bool alive = false;
        ShapeDef shape;
        Vec3 scale{1, 1, 1};
        Motion motion = Motion::Static;
        int layer = 0;
        float mass = 1, drag = 0, angularDrag = 0.05f;
        bool useGravity = true, isTrigger = false, enabled = true, inWorld = false;
        int constraints = 0;
        uint32_t group = 0;
        void* owner = nullptr;
        // Scaled shape dimensions, kept for the inside-the-shape test of ray casts.
        Vec3 halfExtents;
        float scaledRadius = 0, scaledHalfLength = 0;
        // Declared before `body` so that it is destroyed after it; the rigid body holds a raw
        // pointer to its shape.
        std::unique_ptr<btCollisionShape> shapeObject;
        std::unique_ptr<btRigidBody> body;
        // Moves wait here until ApplyMoves runs in the next Step. A later call before that step
        // replaces the earlier one, and an unset optional means that part of the placement stays
        // as it is.
        std::optional<Vec3> movePosition;
        std::optional<Quat> moveRotation;
    };

    // The world keeps pointers to these objects, so they must be declared before it: members are
    // built in this order and destroyed in reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Shared by the bodies that have no collider, since a rigid body in the world still needs some
    // shape. It is declared before `slots`, so it outlives the bodies that point at it.
    btEmptyShape emptyShape;

    // The layer bits as usual, and never two bodies of one group.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
                (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
                return false;
            // The library asks when a pair is about to be formed, not at each step, so a changed
            // group or layer has an effect only after the body is re-inserted. Group 0 means "no
            // group" and excludes nothing.
            const Body* a = impl->BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const Body* b = impl->BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            return !(a && b && a->group != 0 && a->group == b->group);
        }
    } pairFilter;

    // Bodies sit behind pointers, so a Body stays at its address when the vector grows. Entries
    // are never erased: a destroyed body's index goes to `freeSlots` and its slot is used again.
    std::vector<std::unique_ptr<Body>> slots = [] {
        std::vector<std::unique_ptr<Body>> v;
        v.push_back(nullptr); // index 0 is the null id
        return v;
    }();
    std::vector<uint32_t> freeSlots;
    int liveCount = 0;
    Vec3 gravity{0, -9.81f, 0};
    // The layer matrix version that the filter bits of the bodies in the world were last checked
    // against; RefreshFilters compares it with the current one.
    uint64_t matrixVersion = LayerCollision::Version();

    struct Pair {
        BodyId a, b;
    };
    // Pairs found touching by the last GatherContacts, keyed by their two slot indices. This is
    // the memory that tells Enter from Stay and reveals Exit.
    std::unordered_map<uint64_t, Pair> touching;
    std::vector<ContactEvent> events;

    // `slots` is declared after `world` and so is destroyed first. Without this the world's own
    // destructor would walk over rigid bodies that are already deleted.
    ~Impl() {
        for (auto& slot : slots)
            if (slot && slot->inWorld) world.removeRigidBody(slot->body.get());
    }

    // The gate for ids coming from callers: null, out of range, dead and outdated ids all give
    // nullptr. Even a live slot is refused when its generation differs from the one in the id.
    Body* Get(BodyId id) const {
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        Body* b = slots[id.index].get();
        return b && b->alive && b->generation == id.generation ? b : nullptr;
    }

    // The way back from a library object to its handle, through the user index stored by
    // CreateBody. An object that never had one set carries -1, which becomes a huge unsigned index
    // and gives the null id.
    BodyId IdOf(const btCollisionObject* obj) const {
        uint32_t index = uint32_t(obj->getUserIndex());
        if (index == 0 || index >= slots.size() || !slots[index]) return {};
        return {index, slots[index]->generation};
    }

    Body* BodyOf(const btCollisionObject* obj) const { return Get(IdOf(obj)); }

    // Uses the signed scale, unlike BuildShape: a scale of -2 on x moves a centre at x = 1 to -2,
    // mirroring the offset while the shape's size stays positive.
    btVector3 ScaledCentre(const Body& b) const { return ToBt(Vec3::Scale(b.shape.centre, b.scale)); }

    // The library places the shape's centre; the owner stands `centre` away from it.
    btTransform ShapeTransform(const Body& b, Vec3 position, Quat rotation) const {
        btQuaternion r = ToBt(rotation.normalized());
        btTransform t(r, ToBt(position));
        t.setOrigin(t.getOrigin() + quatRotate(r, ScaledCentre(b)));
        return t;
    }

    // The inverse of ShapeTransform. It depends on the current scale and centre, so callers that
    // change either must read the position first.
    Vec3 OwnerPosition(const Body& b) const {
        const btTransform& t = b.body->getWorldTransform();
        return FromBt(t.getOrigin() - quatRotate(t.getRotation(), ScaledCentre(b)));
    }

    // Replaces the shape object and points the rigid body at the new one. The old shape is freed
    // before setCollisionShape runs, so the body must be out of the world meanwhile, and `b.body`
    // must already exist.
    void BuildShape(Body& b) {
        Vec3 s = Abs(b.scale);
        const ShapeDef& d = b.shape;
        switch (d.kind) {
        case ShapeDef::Kind::None:
            b.shapeObject.reset();
            break;
        case ShapeDef::Kind::Box: {
            b.halfExtents =
                Vec3::Max(Vec3::Scale(Abs(d.size), s) * 0.5f, {kMinExtent, kMinExtent, kMinExtent});
            auto box = std::make_unique<btBoxShape>(ToBt(b.halfExtents));
            // The margin lies inside the box; thin boxes need a thinner one to keep their size.
            float smallest = std::min(b.halfExtents.x, std::min(b.halfExtents.y, b.halfExtents.z));
            // A box 0.02 thick has a half extent of 0.01 and so a margin of 0.005; with a smallest
            // half extent of 0.5 the margin is 0.04.
            box->setMargin(btScalar(std::min(0.04f, smallest * 0.5f)));
            b.shapeObject = std::move(box);
            break;
        }
        case ShapeDef::Kind::Sphere:
            // A sphere cannot be stretched, so the largest scale component applies to the whole
            // radius: radius 0.5 under scale (1, 2, 3) becomes 1.5.
            b.scaledRadius = std::max(std::fabs(d.radius) * MaxOf(s), kMinExtent);
            b.shapeObject = std::make_unique<btSphereShape>(btScalar(b.scaledRadius));
            break;
        case ShapeDef::Kind::Capsule: {
            int axis = d.direction;
            // The radius grows with the larger of the two scales across the axis, the length with
            // the scale along it. For a y capsule of radius 0.5 and height 2 under scale (1, 2,
            // 3), the radius is 1.5 and the length 4, leaving a half length of 0.5 between the cap
            // centres and the middle.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            b.scaledRadius = std::max(std::fabs(d.radius) * across, kMinExtent);
            // A capsule can't be shorter than its two caps; at that limit the half length is 0 and
            // the shape is a sphere.
            float length = std::max(std::fabs(d.height) * s[axis], 2 * b.scaledRadius);
            b.scaledHalfLength = (length - 2 * b.scaledRadius) * 0.5f;
            // The library's capsule height is the distance between the cap centres, without the
            // caps.
            btScalar r = btScalar(b.scaledRadius), h = btScalar(2 * b.scaledHalfLength);
            if (axis == 0)
                b.shapeObject = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 2)
                b.shapeObject = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                b.shapeObject = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        }
        b.body->setCollisionShape(b.shapeObject ? b.shapeObject.get() : &emptyShape);
    }

    // Mass, inertia, flags and gravity follow the motion kind; the body must be out of the world.
    void ApplyMotion(Body& b) {
        btRigidBody& rb = *b.body;
        int flags = rb.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (b.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A body without contact response still gets contact manifolds, so GatherContacts can
        // report triggers although nothing is pushed.
        if (b.isTrigger || b.shape.kind == ShapeDef::Kind::None)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb.setCollisionFlags(flags);

        if (b.motion == Motion::Dynamic) {
            btScalar mass = btScalar(std::max(b.mass, kMinMass));
            btVector3 inertia(0, 0, 0);
            // Without a shape there is nothing to compute inertia from, and the library takes zero
            // inertia as "cannot rotate", so a value is supplied.
            if (b.shapeObject)
                b.shapeObject->calculateLocalInertia(mass, inertia);
            else
                inertia.setValue(mass * 0.1, mass * 0.1, mass * 0.1); // a 0.5-radius ball
            rb.setMassProps(mass, inertia);
            rb.updateInertiaTensor();
            // Bodies never fall asleep: code moves colliders under them without waking them.
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.setMassProps(0, btVector3(0, 0, 0));
            // A body that was dynamic a moment ago would otherwise keep its last velocity, and
            // GetVelocity would go on returning it.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            // A sleeping kinematic body would be skipped when the library derives velocities from
            // movement, so it is kept awake. Static bodies have nothing to update and may sleep.
            rb.forceActivationState(b.motion == Motion::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        }
        // Without this flag the library overwrites the body's gravity with the world's, both on
        // insertion and in setGravity, which would undo `useGravity` = false.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The library stores gravity as a force, acceleration times mass, so this comes after
        // setMassProps.
        ApplyGravity(b);
        ApplyConstraints(b);
        // The library multiplies velocity by pow(1 - damping, dt), which here works out as
        // exp(-drag * dt) whatever the step length. Drag 1 gives a damping of about 0.632, leaving
        // 0.368 of the speed after one second; zero or negative drag gives none.
        rb.setDamping(DragToDamping(b.drag), DragToDamping(b.angularDrag));
    }

    void ApplyGravity(Body& b) {
        b.body->setGravity(b.useGravity && b.motion == Motion::Dynamic ? ToBt(gravity) : btVector3(0, 0, 0));
    }

    void ApplyConstraints(Body& b) {
        int c = b.constraints;
        // A set bit gives factor 0, a clear one 1. Constraints 10 (2 + 8) freeze x and z, so the
        // linear factor is (0, 1, 0).
        auto factor = [c](int bit) { return (c & bit) ? btScalar(0) : btScalar(1); };
        b.body->setLinearFactor(
            {factor(kFreezePositionX), factor(kFreezePositionY), factor(kFreezePositionZ)});
        b.body->setAngularFactor(
            {factor(kFreezeRotationX), factor(kFreezeRotationY), factor(kFreezeRotationZ)});
        ClampFrozenVelocity(b);
    }

    // Factors only scale forces and impulses; a velocity set by code must lose frozen axes too.
    void ClampFrozenVelocity(Body& b) {
        btRigidBody& rb = *b.body;
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    }

    void AddToWorld(Body& b) {
        if (b.inWorld || !b.enabled) return;
        // With group and mask 0 a body without a collider fails the pair filter against
        // everything, yet it is still in the world, so gravity and velocity keep moving it.
        int group = b.shape.kind == ShapeDef::Kind::None ? 0 : int(1u << b.layer);
        int mask = b.shape.kind == ShapeDef::Kind::None ? 0 : int(LayerCollision::CollidesWith(b.layer));
        world.addRigidBody(b.body.get(), group, mask);
        b.inWorld = true;
    }

    void RemoveFromWorld(Body& b) {
        if (!b.inWorld) return;
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    // Re-inserting is how the library drops cached pairs and takes new filter bits.
    template <class Change> void Rebuild(Body& b, Change change) {
        bool wasIn = b.inWorld;
        // The body leaves before the change because `change` may free the shape the world is
        // using. `touching` is left alone, so a pair still in contact at the next step reports
        // Stay, not a new Enter.
        RemoveFromWorld(b);
        change();
        ApplyMotion(b);
        if (wasIn || b.enabled) AddToWorld(b);
    }

    void RefreshFilters() {
        // Filter bits are handed over on insertion, so a change in the layer matrix reaches
        // existing bodies only by inserting them again. The version check keeps this cost out of
        // ordinary steps.
        if (matrixVersion == LayerCollision::Version()) return;
        matrixVersion = LayerCollision::Version();
        for (auto& slot : slots)
            if (slot && slot->alive && slot->inWorld) {
                RemoveFromWorld(*slot);
                AddToWorld(*slot);
            }
    }

    void ApplyMoves() {
        for (auto& slot : slots) {
            if (!slot || !slot->alive || (!slot->movePosition && !slot->moveRotation)) continue;
            Body& b = *slot;
            // Both fallbacks are read before the transform changes. With only a rotation queued,
            // the owner's position is kept, so the body turns about the owner and not about the
            // shape's centre.
            Vec3 pos = b.movePosition.value_or(OwnerPosition(b));
            Quat rot = b.moveRotation.value_or(FromBt(b.body->getWorldTransform().getRotation()));
            b.movePosition.reset();
            b.moveRotation.reset();
            btTransform t = ShapeTransform(b, pos, rot);
            b.body->setWorldTransform(t);
            // A kinematic body keeps its previous placement as the start of this step, so the
            // library derives the velocity it pushes others with; anything else jumps.
            if (b.motion != Motion::Kinematic) b.body->setInterpolationWorldTransform(t);
            // Disabled bodies take their queued moves too, but they have no bounds in the
            // broadphase to update.
            if (b.inWorld) world.updateSingleAabb(b.body.get());
        }
    }

    void GatherContacts() {
        std::unordered_map<uint64_t, Pair> now;
        events.clear();
        int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btManifoldPoint* deepest = nullptr;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                // Manifolds also hold points that are merely close, and a negative distance means
                // overlap. With distances 0.01, -0.002 and 0.003 the first is ignored and the
                // second is chosen as deepest.
                if (pt.getDistance() <= kTouchingDistance &&
                    (!deepest || pt.getDistance() < deepest->getDistance()))
                    deepest = &pt;
            }
            if (!deepest) continue;
            BodyId a = IdOf(m->getBody0()), b = IdOf(m->getBody1());
            Body* ba = Get(a);
            Body* bb = Get(b);
            if (!ba || !bb) continue;
            // The smaller index goes in the high half, so the pair has one key whichever body the
            // library lists first: (3, 7) and (7, 3) both give 3 in the upper 32 bits and 7 in the
            // lower.
            uint64_t key = (uint64_t(std::min(a.index, b.index)) << 32) | std::max(a.index, b.index);
            // One event per pair and step: if a pair has several manifolds, the first with a
            // touching point supplies the details.
            if (now.count(key)) continue;
            now[key] = {a, b};
            ContactEvent e;
            e.kind = touching.count(key) ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter;
            e.a = a;
            e.b = b;
            e.ownerA = ba->owner;
            e.ownerB = bb->owner;
            e.point = FromBt(deepest->getPositionWorldOnB());
            e.normal = FromBt(deepest->m_normalWorldOnB);
            e.relativeVelocity = FromBt(ba->body->getLinearVelocity() - bb->body->getLinearVelocity());
            e.isTrigger = ba->isTrigger || bb->isTrigger;
            events.push_back(e);
        }
        // What is left of the old pairs has ended. Exit events therefore follow the Enter and Stay
        // events of the same step.
        for (const auto& [key, pair] : touching) {
            if (now.count(key)) continue;
            Body* ba = Get(pair.a);
            Body* bb = Get(pair.b);
            // A pair that ended because a body went away is dropped silently: its owner may be gone.
            if (!ba || !bb || !ba->inWorld || !bb->inWorld) continue;
            ContactEvent e;
            e.kind = ContactEvent::Kind::Exit;
            e.a = pair.a;
            e.b = pair.b;
            e.ownerA = ba->owner;
            e.ownerB = bb->owner;
            e.isTrigger = ba->isTrigger || bb->isTrigger;
            events.push_back(e);
        }
        touching = std::move(now);
    }

    // Strict comparisons: a point exactly on the surface counts as outside.
    bool Contains(const Body& b, const btVector3& worldPoint) const {
        btVector3 p = b.body->getWorldTransform().invXform(worldPoint);
        switch (b.shape.kind) {
        case ShapeDef::Kind::None:
            return false;
        case ShapeDef::Kind::Box:
            return std::fabs(p.x()) < b.halfExtents.x && std::fabs(p.y()) < b.halfExtents.y &&
                   std::fabs(p.z()) < b.halfExtents.z;
        case ShapeDef::Kind::Sphere:
            return p.length2() < btScalar(b.scaledRadius) * b.scaledRadius;
        case ShapeDef::Kind::Capsule: {
            int axis = b.shape.direction;
            btVector3 onAxis(0, 0, 0);
            // Picks the point of the capsule's inner segment nearest to p. With half length and
            // radius both 0.5, a point 0.9 along the axis is clamped to 0.5 and lies 0.4 from it,
            // so it is inside.
            onAxis[axis] = std::clamp(p[axis], btScalar(-b.scaledHalfLength), btScalar(b.scaledHalfLength));
            return (p - onAxis).length2() < btScalar(b.scaledRadius) * b.scaledRadius;
        }
        }
        return false;
    }

    // Exact ray against the body's shape, in the shape's frame: the distance along the unit
    // direction to where the ray enters it, and the outward normal there (world space).
    bool Intersect(const Body& b, const btVector3& from, const btVector3& dir, btScalar& t,
                   btVector3& normal) const {
        const btTransform& frame = b.body->getWorldTransform();
        btVector3 o = frame.invXform(from);
        // The body's transform holds no scale, since scaling is already in the shape's dimensions,
        // so a unit direction stays unit length and `t` is a world distance.
        btVector3 d = quatRotate(frame.getRotation().inverse(), dir);
        btVector3 n;
        bool hit = false;
        switch (b.shape.kind) {
        case ShapeDef::Kind::None:
            return false;
        case ShapeDef::Kind::Box:
            hit = RayBox(o, d, ToBt(b.halfExtents), t, n);
            break;
        case ShapeDef::Kind::Sphere:
            hit = RaySphere(o, d, btVector3(0, 0, 0), b.scaledRadius, t, n);
            break;
        case ShapeDef::Kind::Capsule:
            hit = RayCapsule(o, d, b.shape.direction, b.scaledHalfLength, b.scaledRadius, t, n);
            break;
        }
        if (hit) normal = quatRotate(frame.getRotation(), n);
        return hit;
    }

    static bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& t,
                       btVector3& n) {
        // Clips the ray against the three pairs of faces: it is in the box from the latest entry
        // to the earliest exit. From (-5, 0, 0) along +x against half extents of 1, x gives 4 to
        // 6, so t is 4 and the normal (-1, 0, 0). Starting `enter` at 0 discards boxes behind the
        // origin.
        btScalar enter = 0, leave = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces never crosses them: it misses if it runs outside them,
            // otherwise this axis sets no limit. It also avoids dividing by almost zero.
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (std::fabs(o[i]) > h[i]) return false;
                continue;
            }
            btScalar t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        if (axis < 0) return false; // starts inside
        t = enter;
        n.setValue(0, 0, 0);
        n[axis] = d[axis] > 0 ? -1 : 1;
        return true;
    }

    static bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t,
                          btVector3& n) {
        btVector3 m = o - c;
        // The quadratic for a unit direction, so its leading factor is 1 and drops out. From (-5,
        // 0, 0) along +x at a sphere of radius 1, b is -5, cc is 24, disc is 1 and t is 5 - 1 = 4.
        btScalar b = m.dot(d), cc = m.length2() - r * r;
        if (cc > 0 && b > 0) return false; // outside and pointing away
        btScalar disc = b * b - cc;
        if (disc < 0) return false;
        t = -b - std::sqrt(disc);
        if (t < 0) return false; // starts inside
        n = (m + d * t) / r;
        return true;
    }

    static bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar halfLength, btScalar r,
                           btScalar& t, btVector3& n) {
        bool hit = false;
        // The side: an infinite cylinder, kept where the hit lies between the caps.
        btVector3 o2 = o, d2 = d;
        // Dropping the axis component turns the cylinder into a circle. The flattened direction is
        // no longer unit length, so `a` stays in the formula; for a ray along the axis it is 0 and
        // only the caps can be hit.
        o2[axis] = 0;
        d2[axis] = 0;
        btScalar a = d2.length2();
        if (a > btScalar(1e-12)) {
            btScalar b = o2.dot(d2), c = o2.length2() - r * r;
            btScalar disc = b * b - a * c;
            if (disc >= 0) {
                btScalar ts = (-b - std::sqrt(disc)) / a;
                // Say the axis is y and the radius and half length are 0.5. A ray from (-5, 0, 0)
                // along (0.6, 0.8, 0) meets the endless cylinder at ts = 7.5, but there y is 6, so
                // it is rejected.
                btScalar along = o[axis] + d[axis] * ts;
                if (ts >= 0 && std::fabs(along) <= halfLength) {
                    t = ts;
                    n = (o2 + d2 * ts) / r;
                    hit = true;
                }
            }
        }
        // The caps are tested as whole spheres and the nearest hit wins. This relies on the origin
        // lying outside the capsule, which RayVisitor checks first: from inside, a ray could
        // strike the buried half of a cap.
        for (btScalar sign : {btScalar(-1), btScalar(1)}) {
            btVector3 cap(0, 0, 0), capNormal;
            cap[axis] = sign * halfLength;
            btScalar tc;
            if (RaySphere(o, d, cap, r, tc, capNormal) && (!hit || tc < t)) {
                t = tc;
                n = capNormal;
                hit = true;
            }
        }
        return hit;
    }

    // The broadphase proposes bodies whose bounds the ray crosses; the exact test decides.
    struct RayVisitor : btBroadphaseRayCallback {
        const Impl* impl;
        uint32_t mask;
        btVector3 from, dir;
        btScalar length;
        std::vector<RayHit> hits;

        RayVisitor(const Impl* i, uint32_t m, const btVector3& f, const btVector3& d, btScalar len)
            : impl(i), mask(m), from(f), dir(d), length(len) {
            for (int k = 0; k < 3; ++k) {
                // The broadphase's box test needs the inverse direction, its signs and the ray
                // length filled in by the caller. A zero component gets a huge value in place of a
                // division by zero.
                m_rayDirectionInverse[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[k];
                m_signs[k] = m_rayDirectionInverse[k] < 0;
            }
            m_lambda_max = length;
        }

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            BodyId id = impl->IdOf(obj);
            const Body* b = impl->Get(id);
            if (!b || !b->inWorld || b->shape.kind == ShapeDef::Kind::None) return true;
            // A body on layer 2 is tested when bit 2 of the mask is set: 5 >> 2 & 1 is 1, while
            // for layer 1 it is 0. Bodies that contain the origin are skipped here.
            if ((mask >> b->layer & 1u) == 0 || impl->Contains(*b, from)) return true;
            btScalar t;
            btVector3 n;
            // Bounds within reach don't mean the shape is, so the exact distance is checked
            // against the length again.
            if (impl->Intersect(*b, from, dir, t, n) && t <= length) {
                RayHit h;
                h.distance = float(t);
                h.normal = FromBt(n).normalized();
                h.body = id;
                h.owner = b->owner;
                hits.push_back(h);
            }
            return true;
        }
    };

    // A finite ray for the broadphase: up to the far side of everything in the world.
    float RayLength(Vec3 origin, float maxDistance) const {
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        btVector3 o = ToBt(origin), far;
        for (int i = 0; i < 3; ++i)
            far[i] = std::max(std::fabs(o[i] - lo[i]), std::fabs(hi[i] - o[i]));
        // An infinite distance would break the broadphase arithmetic. If the farthest bounds are
        // 3, 0 and 4 away along the axes, the ray gets a length of 5 + 1 = 6, unless `maxDistance`
        // is shorter.
        return std::min(maxDistance, float(far.length()) + 1.0f);
    }

    std::vector<RayHit> CastRay(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask) {
        Vec3 dir = direction.normalized();
        // Written as a negated comparison so that a NaN distance is refused along with negative
        // ones.
        if (dir == Vec3::zero || !(maxDistance >= 0)) return {};
        float length = RayLength(origin, maxDistance);
        btVector3 from = ToBt(origin), d = ToBt(dir);
        RayVisitor visitor(this, mask, from, d, btScalar(length));
        broadphase.rayTest(from, from + d * btScalar(length), visitor);
        for (RayHit& h : visitor.hits)
            h.point = origin + dir * h.distance;
        // Equal distances keep a fixed order, so results do not depend on the tree's layout.
        std::sort(visitor.hits.begin(), visitor.hits.end(), [](const RayHit& a, const RayHit& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.body.index < b.body.index;
        });
        return std::move(visitor.hits);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(impl_->gravity));
    // The filter reads through this pointer whenever a pair forms, so it is set before any body
    // can be created.
    impl_->pairFilter.impl = impl_.get();
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
}

// Defined here because Impl is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Impl& w = *impl_;
    uint32_t index;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        index = uint32_t(w.slots.size());
        w.slots.push_back(std::make_unique<Impl::Body>());
    }
    Impl::Body& b = *w.slots[index];
    b.alive = true;
    b.shape = def.shape;
    b.scale = def.scale;
    b.motion = def.motion;
    // The layer becomes a shift count in AddToWorld and RayVisitor, so it must stay within range.
    b.layer = std::clamp(def.layer, 0, kLayerCount - 1);
    b.mass = def.mass;
    b.drag = def.drag;
    b.angularDrag = def.angularDrag;
    b.useGravity = def.useGravity;
    b.isTrigger = def.isTrigger;
    b.enabled = def.enabled;
    b.constraints = def.constraints & kFreezeAll;
    b.group = def.group;
    b.owner = def.owner;
    b.inWorld = false;
    // A reused slot could still hold a move queued for its former body, which the next Step would
    // apply to this one.
    b.movePosition.reset();
    b.moveRotation.reset();
    // Built with mass 0 and the shared empty shape because BuildShape needs an existing body to
    // attach to. ApplyMotion then sets the real mass and flags, and with no motion state the
    // transforms are read from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &w.emptyShape);
    b.body = std::make_unique<btRigidBody>(info);
    // Must precede AddToWorld: the pair filter, contact gathering and ray casts find the slot
    // through this index.
    b.body->setUserIndex(int(index));
    w.BuildShape(b);
    btTransform t = w.ShapeTransform(b, def.position, def.rotation);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    w.ApplyMotion(b);
    w.AddToWorld(b);
    ++w.liveCount;
    return {index, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    // The world lets go of the body before it is deleted, and the body goes before the shape it
    // points at.
    impl_->RemoveFromWorld(*b);
    b->body.reset();
    b->shapeObject.reset();
    b->alive = false;
    b->owner = nullptr;
    ++b->generation;
    impl_->freeSlots.push_back(id.index);
    --impl_->liveCount;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Get(id) != nullptr; }
int PhysicsWorld::BodyCount() const { return impl_->liveCount; }

void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    btTransform t = impl_->ShapeTransform(*b, position, rotation);
    b->body->setWorldTransform(t);
    // Moves the start of the motion along with the end, so a teleported kinematic body does not
    // gain a velocity from the jump.
    b->body->setInterpolationWorldTransform(t);
    // Ray casts query the broadphase, so without fresh bounds a cast made before the next step
    // could miss the body at its new place.
    if (b->inWorld) impl_->world.updateSingleAabb(b->body.get());
}

Vec3 PhysicsWorld::GetPosition(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? impl_->OwnerPosition(*b) : Vec3{};
}

Quat PhysicsWorld::GetRotation(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? FromBt(b->body->getWorldTransform().getRotation()) : Quat{};
}

void PhysicsWorld::SetScale(BodyId id, Vec3 scale) {
    Impl::Body* b = impl_->Get(id);
    if (!b || b->scale == scale) return;
    // Read before the scale changes. With the centre at x = 1 and the owner at 0, the shape sits
    // at 1; going to scale 2 without the SetPose below would make the owner read as -1.
    Vec3 pos = impl_->OwnerPosition(*b);
    Quat rot = GetRotation(id);
    impl_->Rebuild(*b, [&] {
        b->scale = scale;
        impl_->BuildShape(*b);
    });
    SetPose(id, pos, rot);
}

void PhysicsWorld::SetShape(BodyId id, const ShapeDef& shape) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    Vec3 pos = impl_->OwnerPosition(*b);
    Quat rot = GetRotation(id);
    impl_->Rebuild(*b, [&] {
        b->shape = shape;
        impl_->BuildShape(*b);
    });
    SetPose(id, pos, rot);
}

ShapeDef PhysicsWorld::GetShape(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->shape : ShapeDef{};
}

void PhysicsWorld::MovePosition(BodyId id, Vec3 position) {
    if (Impl::Body* b = impl_->Get(id)) b->movePosition = position;
}

void PhysicsWorld::MoveRotation(BodyId id, Quat rotation) {
    if (Impl::Body* b = impl_->Get(id)) b->moveRotation = rotation.normalized();
}

// Leaving Dynamic zeroes both velocities in ApplyMotion, and switching back does not restore them.
void PhysicsWorld::SetMotion(BodyId id, Motion motion) {
    Impl::Body* b = impl_->Get(id);
    if (!b || b->motion == motion) return;
    impl_->Rebuild(*b, [&] { b->motion = motion; });
}

Motion PhysicsWorld::GetMotion(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->motion : Motion::Static;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    Impl::Body* b = impl_->Get(id);
    // Clamped before the comparison, so an out-of-range layer that ends up as the current one
    // causes no rebuild.
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (!b || b->layer == layer) return;
    impl_->Rebuild(*b, [&] { b->layer = layer; });
}

int PhysicsWorld::GetLayer(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->layer : 0;
}

// No rebuild is needed: setters called while the body is disabled have already updated it, and it
// keeps its velocity for its return. Contacts it had when disabled end without an Exit event.
void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Impl::Body* b = impl_->Get(id);
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    if (enabled)
        impl_->AddToWorld(*b);
    else
        impl_->RemoveFromWorld(*b);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->enabled;
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
    Impl::Body* b = impl_->Get(id);
    if (!b || b->isTrigger == isTrigger) return;
    impl_->Rebuild(*b, [&] { b->isTrigger = isTrigger; });
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->isTrigger;
}

void PhysicsWorld::SetGroup(BodyId id, uint32_t group) {
    Impl::Body* b = impl_->Get(id);
    if (!b || b->group == group) return;
    impl_->Rebuild(*b, [&] { b->group = group; });
}

uint32_t PhysicsWorld::GetGroup(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->group : 0;
}

void PhysicsWorld::SetOwner(BodyId id, void* owner) {
    if (Impl::Body* b = impl_->Get(id)) b->owner = owner;
}

void* PhysicsWorld::GetOwner(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->owner : nullptr;
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
    Impl::Body* b = impl_->Get(id);
    // Only the solver moves dynamic bodies by velocity; a kinematic body's velocity comes from its
    // moves and a static one has none.
    if (!b || b->motion != Motion::Dynamic) return;
    b->body->setLinearVelocity(ToBt(velocity));
    impl_->ClampFrozenVelocity(*b);
}

Vec3 PhysicsWorld::GetVelocity(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? FromBt(b->body->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 radiansPerSecond) {
    Impl::Body* b = impl_->Get(id);
    if (!b || b->motion != Motion::Dynamic) return;
    b->body->setAngularVelocity(ToBt(radiansPerSecond));
    impl_->ClampFrozenVelocity(*b);
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? FromBt(b->body->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    b->mass = std::max(mass, kMinMass);
    // The empty change is enough, because ApplyMotion recomputes mass and inertia from the stored
    // value. For other motion kinds the mass waits until the body becomes dynamic.
    if (b->motion == Motion::Dynamic) impl_->Rebuild(*b, [] {});
}

float PhysicsWorld::GetMass(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->mass : 0;
}

void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    b->drag = drag;
    b->angularDrag = angularDrag;
    b->body->setDamping(DragToDamping(drag), DragToDamping(angularDrag));
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    b->useGravity = useGravity;
    impl_->ApplyGravity(*b);
}

bool PhysicsWorld::GetUseGravity(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->useGravity;
}

void PhysicsWorld::SetConstraints(BodyId id, int constraintBits) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    b->constraints = constraintBits & kFreezeAll;
    // Velocity on a newly frozen axis is dropped at once, and unfreezing the axis later does not
    // bring it back.
    impl_->ApplyConstraints(*b);
}

int PhysicsWorld::GetConstraints(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->constraints : 0;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    // Stored first because ApplyGravity reads it. Bodies ignore the world's own setting, so each
    // live one is updated here; dead slots have no rigid body to update.
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (auto& slot : impl_->slots)
        if (slot && slot->alive) impl_->ApplyGravity(*slot);
}

Vec3 PhysicsWorld::GetGravity() const { return impl_->gravity; }

// Filters and moves come first so that the simulation sees the current matrix and placements, and
// contacts come last so that events describe the result. With dt of zero or less nothing is
// simulated, but moves still apply and contacts are gathered again.
void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.RefreshFilters();
    w.ApplyMoves();
    for (auto& slot : w.slots)
        if (slot && slot->alive && slot->motion == Motion::Dynamic) w.ClampFrozenVelocity(*slot);
    // With 0 as the maximum number of substeps the library takes one step of exactly dt, without
    // splitting it into fixed steps or carrying time over.
    if (dt > 0) w.world.stepSimulation(btScalar(dt), 0);
    w.GatherContacts();
}

// Refers to the live list, which the next Step clears and refills; copy events that must last
// longer.
const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const { return impl_->events; }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance,
                           LayerMask mask) const {
    // Gathers all hits and takes the first of the sorted list, so this costs as much as
    // RaycastAll. On a miss `hit` is left untouched.
    std::vector<RayHit> hits = impl_->CastRay(origin, direction, maxDistance, uint32_t(mask.value));
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RayHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             LayerMask mask) const {
    return impl_->CastRay(origin, direction, maxDistance, uint32_t(mask.value));
}

} // namespace nb
