/*
 * Joins scene components to a single process-wide physics world. Colliders and rigid bodies are
 * listed in one registry, and a hook on the current engine runs each step: push placements in,
 * advance the world, write moved bodies back, hand out contacts. Ray casts refresh placements from
 * the same registry first, then turn the world's opaque owner pointers back into components. The
 * registry holds raw pointers, so a component must be untracked before it is destroyed.
 */
#include "platform/physics/physics.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <typeinfo>

namespace nb {

namespace {

struct PhysicsRegistry {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    Engine* engine = nullptr;
    // Lives inside the engine's hook: it expires with the engine, which is how a new engine
    // (even one at the same address) is told apart from the one already joined.
    std::weak_ptr<int> hookAlive;
    // The maximum value means not synced yet: it matches no real frame number, so the first ray
    // cast syncs.
    uint64_t syncedFrame = std::numeric_limits<uint64_t>::max();
};

PhysicsRegistry& Tracked() {
    static PhysicsRegistry registry;
    return registry;
}

// Keeps the order of the remaining items; an item that is not listed changes nothing, so
// untracking twice is harmless.
template <class T> void EraseFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

Transform* TransformOf(const Ref<SceneObject>& go) { return go ? go->transform() : nullptr; }

// Whether a component hears contacts. Contacts are delivered on every step to every component
// of both objects, and the cross cast is dear, so each dynamic type is asked once.
bool IsReceiver(const Component& c) {
    // Keyed by the address of the type_info; a type with two such objects would merely get a
    // second entry with the same answer.
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, receives] : known)
        if (t == type) return receives;
    bool receives = dynamic_cast<const CollisionReceiver*>(&c) != nullptr;
    known.emplace_back(type, receives);
    return receives;
}

} // namespace

Transform* RaycastHit::transform() const { return TransformOf(sceneObject); }
Transform* Collision::transform() const { return TransformOf(sceneObject); }

PhysicsWorld& Physics::world() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// Does nothing without an engine or when this one is already joined, so it can be called
// repeatedly without adding a second hook.
void Physics::JoinFrame() {
    PhysicsRegistry& r = Tracked();
    Engine* engine = Engine::TryCurrent();
    if (!engine || (engine == r.engine && !r.hookAlive.expired())) return;
    auto alive = std::make_shared<int>(0);
    // The lambda never reads `alive`; it captures it so that, once the local pointer is gone at
    // return, the hook alone keeps it from expiring.
    engine->AddHook(FrameStage::Physics, [alive] { Physics::Simulate(Time::fixedDeltaTime()); });
    r.engine = engine;
    r.hookAlive = alive;
    r.syncedFrame = std::numeric_limits<uint64_t>::max(); // frame numbers start over
}

void Physics::Track(Collider* c) {
    auto& list = Tracked().colliders;
    // A second entry would make every step sync the same collider twice.
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}
void Physics::Untrack(Collider* c) { EraseFrom(Tracked().colliders, c); }
void Physics::Track(Rigidbody* rb) {
    auto& list = Tracked().bodies;
    if (std::find(list.begin(), list.end(), rb) == list.end()) list.push_back(rb);
}
void Physics::Untrack(Rigidbody* rb) { EraseFrom(Tracked().bodies, rb); }

// A rigid body's own link is synced only when it has a body; one that drives a collider's body is
// covered by the first loop.
void Physics::SyncTransforms() {
    PhysicsRegistry& r = Tracked();
    for (Collider* c : r.colliders)
        c->link_.Sync(*c->sceneObject());
    for (Rigidbody* rb : r.bodies)
        if (!rb->own_.id.IsNull()) rb->own_.Sync(*rb->sceneObject());
    r.syncedFrame = Time::frameCount();
}

// If a ray cast syncs in frame 10, later casts in frame 10 skip it and the first in frame 11 syncs
// again. A step also stamps the frame, through SyncTransforms.
void Physics::SyncOncePerFrame() {
    if (Tracked().syncedFrame != Time::frameCount()) SyncTransforms();
}

void Physics::Simulate(float dt) {
    SyncTransforms();
    PhysicsWorld& w = world();
    w.Step(dt);
    // Static bodies and rigid bodies without a link are skipped. This runs before contacts are
    // delivered, so receivers see Transforms as the step left them.
    for (Rigidbody* rb : Tracked().bodies)
        if (BodyLink* link = rb->Link(); link && w.GetMotion(link->id) != Motion::Static)
            link->WriteBack(*rb->sceneObject());
    DeliverContacts();
}

void Physics::DeliverContacts() {
    struct Pending {
        ContactEvent::Kind kind;
        Ref<Collider> a, b;
        Vec3 point, normal, relativeVelocity;
        bool trigger;
    };
    // Handles first: a receiver may destroy colliders that later records name.
    std::vector<Pending> pending;
    for (const ContactEvent& e : world().ContactEvents()) {
        auto* a = static_cast<Collider*>(e.ownerA);
        auto* b = static_cast<Collider*>(e.ownerB);
        // Contacts where either side has no owner are dropped, as there is no component to report.
        if (a && b) pending.push_back({e.kind, a, b, e.point, e.normal, e.relativeVelocity, e.isTrigger});
    }
    auto deliver = [](const Pending& p, const Ref<Collider>& self, const Ref<Collider>& other, Vec3 normal,
                      Vec3 relativeVelocity) {
        // Either handle may have gone empty through a callback for an earlier record or for the
        // other side.
        if (!self || !other) return;
        // Collected before the first callback, since a receiver may add or remove components and
        // disturb a loop over the live list.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : self->sceneObject()->components())
            if (IsReceiver(*c)) receivers.emplace_back(c.get());
        if (receivers.empty()) return;
        Collision collision{
            other, other->attachedRigidbody(), other->sceneObject(), p.point, normal, relativeVelocity};
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            // Checked again before each call: the previous receiver may have destroyed or disabled
            // this component, or destroyed the other collider.
            if (!c || !c->isActiveAndEnabled() || !other) continue;
            auto* r = dynamic_cast<CollisionReceiver*>(c);
            switch (p.kind) {
            case ContactEvent::Kind::Enter:
                p.trigger ? r->OnTriggerEnter(*other) : r->OnCollisionEnter(collision);
                break;
            case ContactEvent::Kind::Stay:
                p.trigger ? r->OnTriggerStay(*other) : r->OnCollisionStay(collision);
                break;
            case ContactEvent::Kind::Exit:
                p.trigger ? r->OnTriggerExit(*other) : r->OnCollisionExit(collision);
                break;
            }
        }
    };
    for (const Pending& p : pending) {
        // The world's normal points from b to a; each side hears it pointing at itself.
        deliver(p, p.a, p.b, p.normal, -p.relativeVelocity);
        // With a moving at (3,0,0) and b at (1,0,0) the record holds (2,0,0): b hears that as it
        // is, a hears (-2,0,0), each being the other's velocity minus its own.
        deliver(p, p.b, p.a, -p.normal, p.relativeVelocity);
    }
}

// The cast from void* is valid only if the owner was stored as a Collider pointer. Without an
// owner the three handles stay empty.
RaycastHit Physics::ToHit(const RayHit& h) {
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    if (auto* c = static_cast<Collider*>(h.owner)) {
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.sceneObject = c->sceneObject();
    }
    return hit;
}

// `hit` is written only on success; a miss leaves the caller's value as it was.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
    SyncOncePerFrame();
    RayHit h;
    if (!world().Raycast(origin, direction, h, maxDistance, layerMask)) return false;
    hit = ToHit(h);
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask layerMask) {
    SyncOncePerFrame();
    std::vector<RaycastHit> hits;
    // Converted in the order the world returns them, which keeps the hits sorted by distance.
    for (const RayHit& h : world().RaycastAll(origin, direction, maxDistance, layerMask))
        hits.push_back(ToHit(h));
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

// Usable before any component exists, because world() creates the world on first use.
Vec3 Physics::gravity() { return world().GetGravity(); }
void Physics::SetGravity(Vec3 gravity) { world().SetGravity(gravity); }

// The matrix is reached through static functions, so the setting applies process-wide and not to
// one engine or scene.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerCollision::Ignore(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return LayerCollision::IsIgnored(layerA, layerB);
}

} // namespace nb
