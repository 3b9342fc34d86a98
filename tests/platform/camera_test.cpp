#include "platform/camera.h"

#include "platform/engine.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(Camera, MainIsTheFirstLiveTaggedCamera) {
    Engine engine;
    Screen::SetSize(400, 800);
    EXPECT_EQ(Camera::main(), nullptr);

    SceneObject* untagged = SceneObject::Create("Side");
    untagged->AddComponent<Camera>();
    SceneObject* off = SceneObject::Create("Off");
    off->SetTag("MainCamera");
    off->AddComponent<Camera>()->SetEnabled(false);
    SceneObject* on = SceneObject::Create("Main");
    on->SetTag("MainCamera");
    Camera* cam = on->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    // The projections follow the object's placement and the screen size.
    on->transform()->SetPosition({0, 10, -5});
    on->transform()->SetEulerAngles({90, 0, 0}); // looking straight down
    Vec3 screen = cam->WorldToScreenPoint({0, 0, -5});
    EXPECT_NEAR(screen.x, 200, 1e-3f);
    EXPECT_NEAR(screen.y, 400, 1e-3f);
    EXPECT_NEAR(screen.z, 10, 1e-3f);
    Ray ray = cam->ScreenPointToRay({200, 400, 0});
    EXPECT_NEAR(ray.direction.y, -1, 1e-4f);

    on->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // The tag is read at each ask; of several candidates the first in the hierarchy wins.
    untagged->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), untagged->GetComponent<Camera>());
    on->SetActive(true);
    on->transform()->SetAsFirstSibling();
    EXPECT_EQ(Camera::main(), cam);
    DestroyImmediate(on);
    EXPECT_EQ(Camera::main(), untagged->GetComponent<Camera>());
}

} // namespace
} // namespace nb
