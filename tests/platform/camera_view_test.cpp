#include "platform/camera_view.h"

#include <gtest/gtest.h>

#include "support/near.h"

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-3f};

CameraView Turned() {
    CameraView v;
    v.position = {1, 2, -10};
    v.rotation = Quat::Euler(20, 35, 0);
    v.fieldOfView = 60;
    v.pixelWidth = 400;
    v.pixelHeight = 800;
    return v;
}

TEST(CameraView, AheadProjectsToTheCentreAndTheCentreRayPointsForward) {
    CameraView v = Turned();
    ExpectNear(v.WorldToScreenPoint(v.position + v.forward() * 7), {200, 400, 7});
    ExpectNear(v.WorldToViewportPoint(v.position + v.forward() * 3), {0.5f, 0.5f, 3});
    Ray ray = v.ScreenPointToRay({200, 400, 0});
    ExpectNear(ray.direction, v.forward());
    ExpectNear(ray.origin, v.position + v.forward() * v.nearClipPlane);
}

TEST(CameraView, FieldOfViewAndAspectSetTheEdges) {
    CameraView v; // at the origin, looking along +z
    v.fieldOfView = 90;
    v.pixelWidth = 200;
    v.pixelHeight = 100;
    // At distance 1 the vertical half-extent is tan(45°) = 1 and the horizontal one is 2.
    struct Case {
        Vec3 world, screen;
    };
    const Case cases[] = {
        {{0, 1, 1}, {100, 100, 1}},
        {{0, -1, 1}, {100, 0, 1}},
        {{2, 0, 1}, {200, 50, 1}},
        {{-4, 2, 2}, {0, 100, 2}},
    };
    for (const Case& c : cases)
        ExpectNear(v.WorldToScreenPoint(c.world), c.screen);
}

TEST(CameraView, ScreenWorldViewportRoundTrips) {
    CameraView v = Turned();
    const Vec3 screens[] = {{0, 0, 1}, {400, 800, 5.7f}, {123, 456, 30}, {-50, 900, 2}};
    for (Vec3 s : screens) {
        ExpectNear(v.WorldToScreenPoint(v.ScreenToWorldPoint(s)), s);
        ExpectNear(v.ViewportToScreenPoint(v.ScreenToViewportPoint(s)), s);
        // The ray through a screen point passes through its world point at any depth.
        Ray ray = v.ScreenPointToRay(s);
        Vec3 world = v.ScreenToWorldPoint(s);
        Vec3 toWorld = (world - ray.origin).normalized();
        ExpectNear(toWorld, ray.direction);
    }
}

TEST(CameraView, RendererMatricesAgreeWithTheProjection) {
    CameraView v = Turned();
    Mat4 clip = v.projectionMatrix() * v.viewMatrix();
    const Vec3 worlds[] = {v.position + v.forward() * 5, {3, 1, 4}, {0, 0, 0}};
    for (Vec3 w : worlds) {
        Vec3 ndc = clip.MultiplyPoint(w);
        Vec3 viewport = v.WorldToViewportPoint(w);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-3f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-3f);
    }
    // A point on the near plane lands at depth -1, on the far plane at +1.
    EXPECT_NEAR(clip.MultiplyPoint(v.position + v.forward() * v.nearClipPlane).z, -1, 1e-3f);
    EXPECT_NEAR(clip.MultiplyPoint(v.position + v.forward() * v.farClipPlane).z, 1, 1e-2f);
}

} // namespace
} // namespace nb
