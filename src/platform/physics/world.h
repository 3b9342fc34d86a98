// PhysicsWorld: rigid bodies and colliders on the physics library, reached by handle.
//
// What it offers:
//  - bodies created from a `BodyDef` (shape, placement, layer, motion kind, mass, gravity
//    switch, constraint bits) and addressed by a generation-counted `BodyId`: after
//    `DestroyBody` the id stops being valid, and every call with a stale id does nothing and
//    reads defaults;
//  - shapes (box, sphere, capsule) with a centre offset, scaled by the owner's scale;
//  - motion: static (never moves by itself), kinematic (follows `MovePosition`/`MoveRotation`
//    and pushes dynamic bodies out of its way), dynamic (simulated);
//  - ray casts (closest and all hits, sorted by distance) through a layer mask; a ray that
//    starts inside a collider does not hit that collider;
//  - contact events (enter, stay, exit), gathered once after each step.
//
// The world does not know scene objects: each body carries an opaque `owner` pointer for the
// layer above. Placement is in the owner's frame: `position`/`rotation` are where the owner
// is, and the shape's `centre` is an offset from it in the owner's local (scaled) space.
//
// Depends on: platform/values.h, platform/physics/layers.h, the physics library (in the .cpp).
#pragma once

#include "platform/physics/layers.h"
#include "platform/values.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace nb {

struct BodyId {
    uint32_t index = 0; // 0 is the null id
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    friend constexpr bool operator==(BodyId, BodyId) = default;
};

// Freeze bits as scene settings store them; the sums (14, 112, 126) freeze groups of axes.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

struct ShapeDef {
    enum class Kind { None, Box, Sphere, Capsule };
    Kind kind = Kind::None; // None: a body without a collider (collides with nothing)
    Vec3 centre;
    Vec3 size{1, 1, 1};  // box: full extents
    float radius = 0.5f; // sphere, capsule
    float height = 2;    // capsule: end to end, caps included
    int direction = 1;   // capsule axis: 0 x, 1 y, 2 z

    static ShapeDef Box(Vec3 size, Vec3 centre = {});
    static ShapeDef Sphere(float radius, Vec3 centre = {});
    static ShapeDef Capsule(float radius, float height, int direction = 1, Vec3 centre = {});
};

enum class Motion { Static, Kinematic, Dynamic };

struct BodyDef {
    ShapeDef shape;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int layer = 0;
    Motion motion = Motion::Static;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isTrigger = false; // reports contacts, pushes nothing
    int constraints = kConstraintsNone;
    bool enabled = true; // a disabled body is out of the world: no contacts, no ray hits
    uint32_t group = 0;  // bodies sharing a non-zero group never touch (parts of one object)
    void* owner = nullptr;
};

struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    BodyId body;
    void* owner = nullptr;
};

struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    BodyId a, b;
    void* ownerA = nullptr;
    void* ownerB = nullptr;
    Vec3 point;             // a contact point in world space (zero on exit)
    Vec3 normal;            // pointing from b towards a (zero on exit)
    Vec3 relativeVelocity;  // velocity of a minus that of b at the step's end
    bool isTrigger = false; // either body is a trigger
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    int BodyCount() const;

    // Placement, in the owner's frame (see the header note). SetPose teleports and keeps
    // velocities; it wakes the body.
    void SetPose(BodyId id, Vec3 position, Quat rotation);
    Vec3 GetPosition(BodyId id) const;
    Quat GetRotation(BodyId id) const;
    void SetScale(BodyId id, Vec3 scale);
    void SetShape(BodyId id, const ShapeDef& shape);
    ShapeDef GetShape(BodyId id) const;

    // Physics moves, applied at the next step: a kinematic body travels there during the
    // step (pushing what it meets), a dynamic one is placed there and keeps its velocity.
    void MovePosition(BodyId id, Vec3 position);
    void MoveRotation(BodyId id, Quat rotation);

    void SetMotion(BodyId id, Motion motion);
    Motion GetMotion(BodyId id) const;
    void SetLayer(BodyId id, int layer);
    int GetLayer(BodyId id) const;
    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;
    void SetTrigger(BodyId id, bool isTrigger);
    bool IsTrigger(BodyId id) const;
    void SetGroup(BodyId id, uint32_t group);
    uint32_t GetGroup(BodyId id) const;
    void SetOwner(BodyId id, void* owner);
    void* GetOwner(BodyId id) const;

    void SetVelocity(BodyId id, Vec3 velocity);
    Vec3 GetVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, Vec3 radiansPerSecond);
    Vec3 GetAngularVelocity(BodyId id) const;
    void SetMass(BodyId id, float mass); // kept above a small minimum
    float GetMass(BodyId id) const;
    void SetDrag(BodyId id, float drag, float angularDrag);
    void SetUseGravity(BodyId id, bool useGravity);
    bool GetUseGravity(BodyId id) const;
    void SetConstraints(BodyId id, int constraintBits);
    int GetConstraints(BodyId id) const;

    void SetGravity(Vec3 gravity);
    Vec3 GetGravity() const;

    // Advances the simulation by dt seconds in one step, then gathers the contact events.
    void Step(float dt);
    const std::vector<ContactEvent>& ContactEvents() const;

    // direction need not be unit length; a zero direction or a negative distance hits nothing.
    bool Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = ~0) const;
    std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   LayerMask mask = ~0) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace nb
