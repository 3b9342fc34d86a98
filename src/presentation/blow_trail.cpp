#include "presentation/blow_trail.h"

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"
#include "util/M.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace nb {

namespace {
// Across the streak, from edge to edge: where each of its five vertices lies (a share of the
// half width), how opaque it is and whether it takes the colour or the whiter core.
constexpr float kAcross[5] = {-1, -0.55f, 0, 0.55f, 1};
constexpr float kOpacity[5] = {0, 0.9f, 1, 0.9f, 0};
constexpr bool kCore[5] = {false, false, true, false, false};
constexpr int kAcrossCount = int(std::size(kAcross));
constexpr float kCoreWhite = 0.45f; // how much whiter the core is than the colour
constexpr float kSamePoint = 1e-4f; // world units: a part that has not moved leaves no point

// Where the step from `from` (outside the sphere of radius r about the origin) by `step` first
// meets the sphere, as a share of the step: the smaller root of |from + f step| = r.
float RimCrossing(Vec3 from, Vec3 step, float r) {
    const float a = Vec3::Dot(step, step), b = Vec3::Dot(from, step), c = Vec3::Dot(from, from) - r * r;
    if (a <= 0) return 0;
    const float f = (-b - std::sqrt(std::max(0.0f, b * b - a * c))) / a;
    return std::clamp(f, 0.0f, 1.0f);
}
} // namespace

float BlowTrail::StateTime() const {
    if (!animator_) return -1;
    const AnimatorStateInfo current = animator_->GetCurrentAnimatorStateInfo();
    if (current.IsName(state)) return current.normalizedTime;
    const AnimatorStateInfo next = animator_->GetNextAnimatorStateInfo();
    return next.IsName(state) ? next.normalizedTime : -1;
}

void BlowTrail::OnIk(int) {
    if (!animator_) animator_ = GetComponent<Animator>();
    const float dt = Time::deltaTime();
    for (Point& p : points_)
        p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age >= look.fade; });
    // A stroke's first point may have faded: the next one starts it now.
    if (!points_.empty()) points_.front().startsStroke = true;

    const float t = StateTime();
    const bool striking = follows && look.shown() && t >= look.from && t <= look.to;
    if (striking) {
        const Vec3 at = follows->position();
        const bool moved = points_.empty() || !drawing_ || (at - points_.back().at).magnitude() > kSamePoint;
        if (moved) points_.push_back({at, 0, !drawing_});
    }
    drawing_ = striking;
    Draw();
}

// Each stroke is a strip between its points, cut where it enters the part's rim.
void BlowTrail::Draw() {
    if (!streak) return;
    Mesh* mesh = streak->mesh();
    Camera* camera = Camera::main();
    if (points_.size() < 2 || !camera) {
        if (mesh->vertexCount() > 0) mesh->Clear();
        return;
    }
    const float scale = follows ? follows->lossyScale().x : 1;
    const float rim = look.rim * scale;
    std::vector<Point> shown;
    shown.reserve(points_.size() + 1);
    for (size_t i = 0; i < points_.size(); ++i) {
        const Point& p = points_[i];
        const float off = follows ? (p.at - follows->position()).magnitude() : rim;
        if (off >= rim) {
            shown.push_back(p);
            continue;
        }
        // The first point inside the rim: the stroke stops where its last step crosses the rim.
        if (!shown.empty() && !p.startsStroke) {
            const Point& last = points_[i - 1];
            const float f = RimCrossing(last.at - follows->position(), p.at - last.at, rim);
            shown.push_back({Vec3::Lerp(last.at, p.at, f), M::Lerp(last.age, p.age, f), false});
        }
        while (i + 1 < points_.size() && !points_[i + 1].startsStroke)
            ++i;
    }
    if (shown.size() < 2) {
        if (mesh->vertexCount() > 0) mesh->Clear();
        return;
    }
    const Vec3 eye = camera->transform()->position();
    const Transform* space = streak->transform();
    const Color core = Color::Lerp(look.color, Color(1, 1, 1, look.color.a), kCoreWhite);

    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(shown.size() * kAcrossCount);
    colors.reserve(shown.size() * kAcrossCount);
    Vec3 side = Vec3::right;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Point& p = shown[i];
        const bool strokeEnds = i + 1 == shown.size() || shown[i + 1].startsStroke;
        const Vec3 before = p.startsStroke ? p.at : shown[i - 1].at;
        const Vec3 after = strokeEnds ? p.at : shown[i + 1].at;
        const Vec3 across = Vec3::Cross(after - before, eye - p.at);
        if (across.magnitude() > kSamePoint) side = across.normalized();
        const float life = std::max(0.0f, 1 - p.age / look.fade);
        const Vec3 half = side * (look.width * scale * life * 0.5f);
        for (int k = 0; k < kAcrossCount; ++k) {
            vertices.push_back(space->InverseTransformPoint(p.at + half * kAcross[k]));
            Color c = kCore[k] ? core : look.color;
            c.a *= life * kOpacity[k];
            colors.push_back(c);
        }
        if (strokeEnds) continue;
        const int a = int(i) * kAcrossCount, b = a + kAcrossCount;
        for (int k = 0; k + 1 < kAcrossCount; ++k)
            triangles.insert(triangles.end(), {a + k, a + k + 1, b + k, a + k + 1, b + k + 1, b + k});
    }
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
}

} // namespace nb
