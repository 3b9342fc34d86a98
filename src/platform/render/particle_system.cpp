/*
 * Simulates particles on the CPU and draws them as camera-facing squares in one draw call per
 * system. Each frame OnFrame hands the elapsed time to Simulate, which emits, moves, ages and
 * removes particles, and AppendDrawCalls builds geometry from those left. Positions and velocities
 * are kept in the simulation space, so emission, gravity and drawing must all agree on
 * main.simulationSpace. Play and Stop control emission only; living particles go on moving after a
 * Stop that doesn't clear them.
 */
#include "platform/render/particle_system.h"

#include "platform/engine.h"
#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

// A soft round spot, so particles are discs rather than squares.
std::shared_ptr<const Texture2D> DefaultParticleTexture() {
    // Built on the first call and then shared by every system that needs it.
    static std::shared_ptr<Texture2D> tex = [] {
        const int n = 32;
        auto t = std::make_shared<Texture2D>(n, n, Color::clear);
        t->name = "Default-Particle";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1: x = 0 gives 0.5 / 32 * 2 - 1 = -0.96875.
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Solid up to half the radius, then fading to zero at the rim: at distance 0.75, a
                // is 0.25 and the alpha 0.5.
                t->SetPixel(x, y, Color(1, 1, 1, std::min(1.0f, a * 2)));
            }
        t->wrapMode = TextureWrapMode::Clamp;
        t->Apply();
        return t;
    }();
    return tex;
}

constexpr Vec3 kGravity{0, -9.81f, 0};

} // namespace

// Copies the settings only; the living particles, the clock and the random state stay with the
// original.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), main(other.main), emission(other.emission), shape(other.shape),
      randomSeed(other.randomSeed) {}

// Seeds on the first draw, so a randomSeed set later has no effect. A seed of 0 takes the next
// value of a counter shared by all systems, so that they don't all run alike.
std::minstd_rand& ParticleSystem::Rng() {
    if (!seeded_) {
        static uint32_t counter = 0x9E3779B9u;
        rng_.seed(randomSeed ? randomSeed : (counter += 0x6D2B79F5u));
        seeded_ = true;
    }
    return rng_;
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0, 1)(Rng()); }

void ParticleSystem::OnCreate() {
    if (main.playOnAwake) Play();
}

// Calling this while already playing does not restart the clock or the bursts.
void ParticleSystem::Play() {
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
        nextBurst_ = 0;
    }
    playing_ = true;
    finished_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    finished_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed, as Simulate has already taken it off
    // the emission debt.
    if (int(particles_.size()) >= main.maxParticles) return;
    Vec3 dir;
    if (shape.sphere) {
        // Uniform direction: z uniform in [-1, 1], angle round it uniform.
        float z = Random01() * 2 - 1, a = Random01() * 2 * kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    } else {
        // The angle is measured from the +z axis to the cone's edge. Drawing z evenly between
        // cosMax and 1 spreads directions evenly over the cap: 60 degrees gives z from 0.5 to 1,
        // and 180 degrees the whole sphere.
        float cosMax = std::cos(std::clamp(shape.angle, 0.0f, 180.0f) * kDeg2Rad);
        float z = 1 - Random01() * (1 - cosMax), a = Random01() * 2 * kPi,
              r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    }
    // The offset lies along the flight direction, so particles move outwards from the centre.
    Vec3 offset = shape.radius > 0 ? dir * (shape.radius * Random01()) : Vec3::zero;
    Particle p;
    p.position = offset;
    p.velocity = dir * main.startSpeed;
    // World particles are converted once, at birth, so moving the object later doesn't drag them
    // along.
    if (main.simulationSpace == SimulationSpace::World && sceneObject()) {
        p.position = transform()->TransformPoint(offset);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.color = main.startColor;
    p.size = main.startSize;
    // The floor keeps the division by lifetime in AppendDrawCalls away from zero.
    p.lifetime = std::max(1e-4f, main.startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    // Emission over the duration: continuous rate plus bursts at their times.
    if (playing_) {
        float end = time_ + dt;
        if (emission.enabled) {
            // The fraction carries over between steps: 10 per second at dt = 0.016 adds 0.16 a
            // step, so the seventh step reaches 1.12, emits one and keeps 0.12.
            emitDebt_ += emission.rateOverTime * dt;
            int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
            // Stops at the first burst still to come, so bursts must be listed in order of time.
            // nextBurst_ lets each fire once per pass.
            while (nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= end) {
                Emit(emission.bursts[nextBurst_].count);
                ++nextBurst_;
            }
        }
        time_ = end;
        if (time_ >= main.duration) {
            if (main.loop) {
                // Keeps the overshoot: a duration of 5 reached at 5.02 goes on from 0.02. Bursts
                // timed within that overshoot fire in the next step, as only the end time is
                // compared.
                time_ = main.duration > 0 ? std::fmod(time_, main.duration) : 0;
                nextBurst_ = 0;
            } else {
                playing_ = false;
                finished_ = true;
            }
        }
    }
    // Gravity in the simulation space: world gravity, or world gravity turned into local.
    Vec3 gravity = kGravity * main.gravityModifier;
    if (main.simulationSpace == SimulationSpace::Local && sceneObject())
        gravity = transform()->InverseTransformDirection(gravity);
    // Velocity is updated before position, so the move already uses the new speed. Particles
    // emitted in this step also move by the full dt.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs after ageing, so no particle that has reached its lifetime is left to draw with a
    // negative fade.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (finished_ && particles_.empty()) finished_ = false;
}

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime()); }

void ParticleSystem::AppendDrawCalls(const CameraView& view, std::vector<DrawCall>& out) {
    if (particles_.empty()) return;
    static const Material fallback("Particle");
    DrawCall call;
    ApplyMaterial(sharedMaterial() ? *sharedMaterial() : fallback, call);
    if (!call.texture) call.texture = DefaultParticleTexture();
    call.twoSided = true;
    call.lit = false;
    bool local = main.simulationSpace == SimulationSpace::Local;
    Mat4 toWorld = local ? transform()->localToWorldMatrix() : Mat4::identity;
    call.sortPoint = transform()->position();
    // Spanning the squares by the camera's own right and up axes turns them towards the view.
    Vec3 right = view.rotation * Vec3::right, up = view.rotation * Vec3::up;
    for (const auto& p : particles_) {
        float life = p.age / p.lifetime;
        // Halved because the corners run from -1 to 1. Size 2 with an end multiplier of 0 gives
        // 0.5 at half life, a square 1 wide.
        float size = p.size * (1 + (main.endSizeMultiplier - 1) * life) * 0.5f;
        Color c = p.color;
        if (main.fadeOut) c.a *= 1 - life;
        Vec3 centre = toWorld.MultiplyPoint3x4(p.position);
        // Read before the four corners are added, so the second particle's indices start at 4.
        uint32_t base = uint32_t(call.vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (Vec2 k : corners) {
            RenderVertex v;
            v.position = centre + (right * k.x + up * k.y) * size;
            v.uv = {(k.x + 1) / 2, (k.y + 1) / 2};
            v.color = c;
            call.vertices.push_back(v);
        }
        call.indices.insert(call.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    out.push_back(std::move(call));
}

} // namespace nb
