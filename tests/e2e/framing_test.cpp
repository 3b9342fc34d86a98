#include "e2e/game_fixture.h"

#include "platform/physics/physics.h"
#include "platform/render/text_mesh.h"

#include <string>
#include <vector>

namespace nb {
namespace {

using test::GameTest;

// The printed equation of the live challenge: the text beside its answer slot.
TextMesh* PrintedEquation(Answer& answer) {
    Transform* root = answer.transform()->parent();
    if (!root) return nullptr;
    for (TextMesh* text : root->sceneObject()->GetComponentsInChildren<TextMesh>(true))
        if (text->sceneObject()->name == "Equation") return text;
    return nullptr;
}

// Why the point cannot be seen through the main camera, or empty when it can: inside the
// screen, in front of the camera, and no collider of anything but the equation on the way.
std::string Hidden(Camera& camera, Vec3 point, const Transform& equation) {
    const Vec3 screen = camera.WorldToScreenPoint(point);
    if (screen.z <= camera.nearClipPlane || screen.x < 0 || screen.y < 0 || screen.x > float(Screen::width) ||
        screen.y > float(Screen::height))
        return "off screen at (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + ", " +
               std::to_string(screen.z) + ")";
    const Vec3 eye = camera.transform()->position();
    const Vec3 towards = point - eye;
    for (const RaycastHit& hit : Physics::RaycastAll(eye, towards.normalized(), towards.magnitude())) {
        Transform* hitTf = hit.transform();
        if (hitTf && !hitTf->IsChildOf(&equation)) return "behind " + hitTf->sceneObject()->name;
    }
    return "";
}

TEST_F(GameTest, TheLiveEquationStaysInViewAndUncoveredWhileItsChallengeRuns) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    TextMesh* printed = PrintedEquation(*answer);
    ASSERT_NE(printed, nullptr);
    Camera& camera = *Camera::main();
    Transform* equation = answer->transform()->parent();
    // Left unanswered, the challenge runs on while the power drains to its floor.
    for (float waited = 0; waited < 13; waited += 4) {
        ASSERT_TRUE(compiler()->isStop) << "the challenge stopped after " << waited << " s";
        const Transform* tf = printed->transform();
        const float width = printed->localSize().x * tf->lossyScale().x;
        const Vec3 rightEnd = tf->position(); // the text ends at its anchor
        const Vec3 leftEnd = rightEnd - tf->right() * width;
        EXPECT_GT(width, 0.5f) << "a readable size";
        for (Vec3 point : {leftEnd, (leftEnd + rightEnd) * 0.5f, rightEnd, answer->transform()->position()})
            EXPECT_EQ(Hidden(camera, point, *equation), "") << "after " << waited << " s";
        Step(int(4 / kDt));
    }
}

} // namespace
} // namespace nb
