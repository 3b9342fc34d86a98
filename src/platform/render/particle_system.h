// ParticleSystem: simple CPU particles — emitted from the object, moved by their speed and
// gravity, drawn as camera-facing quads until their lifetime runs out.
//
//   ps->main.startColor = Color::red;  ps->main.startSize = 0.2f;  ps->main.startSpeed = 3;
//   ps->main.startLifetime = 0.5f;     ps->main.gravityModifier = 1;  ps->main.loop = false;
//   ps->emission.rateOverTime = 10;    ps->emission.bursts.push_back({0, 20});
//   ps->shape.angle = 25;              // cone about the object's +z; shape.sphere: all ways
//   ps->Play();  ps->Stop();  ps->Emit(5);  ps->isPlaying();  ps->particleCount();
//
// Play starts (or resumes) emission from the start of the duration; Stop ends emission and
// lets live particles finish (Stop(true) also clears them). isPlaying stays true after a
// non-looping duration ends until the last particle dies. Emit works whether or not the
// system plays. With playOnAwake the system plays when it is created. A copy (Instantiate)
// takes the settings, not the live particles. Simulation runs each frame on scaled time;
// simulationSpace World leaves particles behind when the object moves, Local carries them.
// Colour fades to fully transparent over a particle's life when main.fadeOut is set; size
// goes from startSize to startSize x main.endSizeMultiplier.
//
// Depends on: platform/render/renderer.h, platform/values.h.
#pragma once

#include "platform/render/renderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace nb {

enum class SimulationSpace { Local, World };

struct Particle {
    Vec3 position; // in the simulation space
    Vec3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Renderer {
  public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor = Color::white;
        float gravityModifier = 0;
        int maxParticles = 1000;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool fadeOut = true;
        float endSizeMultiplier = 1;
    };
    struct Burst {
        float time = 0;
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10; // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        float angle = 25; // cone half-angle, degrees
        float radius = 0; // start points spread over a disc (cone) or ball (sphere) this wide
        bool sphere = false;
    };

    ParticleSystem() = default;
    // Settings only: a copy starts with no particles and not playing.
    ParticleSystem(const ParticleSystem& other);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    uint32_t randomSeed = 0; // 0: a different sequence per system

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances the system by dt seconds (the engine does this each frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ || (finished_ && !particles_.empty()); }
    bool isEmitting() const { return playing_; }
    bool isStopped() const { return !isPlaying() && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnCreate() override;
    void OnFrame() override;
    void AppendDrawCalls(const CameraView& view, std::vector<DrawCall>& out) override;

  private:
    void EmitOne();
    float Random01();
    std::minstd_rand& Rng();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool finished_ = false; // a non-looping run ended; particles may still live
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    std::minstd_rand rng_;
    bool seeded_ = false;
};

} // namespace nb
