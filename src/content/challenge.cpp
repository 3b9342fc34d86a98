#include "content/challenge.h"

#include "challenge/chose_controller.h"
#include "challenge/ins_numbers.h"
#include "challenge/math_compiler.h"
#include "combat/board.h"
#include "combat/turn_manager.h"
#include "content/equations.h"
#include "content/number_blocks.h"
#include "platform/camera.h"

namespace nb {

namespace {
constexpr float kDragDepth = 5.7f;
// What MathCompiler adds to its cameraTf, so the anchor sits that much beyond the equation.
const Vec3 kEquationOffset{-1.4f, 1.525f, -21.5f};
// Batches land at local (-1.6..2.6, 0.6..2.8, 0.5): centred across, in the lower half.
const Vec3 kBlocksLocal{-0.5f, -3.4f, kDragDepth - 0.5f};
} // namespace

ChallengeObjects BuildChallenge(Camera* camera) {
    ChallengeObjects made;
    made.turns = SceneObject::Create("TurnManager")->AddComponent<TurnManager>();
    made.board = SceneObject::Create("Board")->AddComponent<Board>();

    made.compiler = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
    made.compiler->allLevels = EquationTemplates();

    made.chose = SceneObject::Create("ChoseController")->AddComponent<ChoseController>();
    made.chose->mainCamera = camera;
    made.chose->answerLayer = 1 << kAnswerLayer;

    Transform* view = camera ? camera->transform() : nullptr;
    SceneObject* anchor = SceneObject::Create("EquationAnchor", view);
    if (view) {
        // The compiler's offset then puts each equation's root 1.4 left of and 1.525 above the
        // view's centre at the dragging depth: the text runs to the centre, the slot beyond it.
        const Vec3 centre = view->position() + view->forward() * kDragDepth;
        anchor->transform()->SetPosition(centre - Vec3(0, 0, kEquationOffset.z));
    }
    made.compiler->cameraTf = anchor->transform();

    SceneObject* blocks = SceneObject::Create("NumberBlocks", view);
    blocks->transform()->SetLocalPosition(kBlocksLocal);
    made.factory = blocks->CreateChild("InsNumbers")->AddComponent<InsNumbers>();
    made.factory->numParent = NumberBlockTemplates();
    return made;
}

} // namespace nb
