// The challenge's scene objects for the scene "Main": the turns, the action board, the
// equation controller, the number dragging and the block factory, laid out for one camera.
//
//   Camera* camera = rig->GetCamera(0);         // the main camera, looking along +z
//   ChallengeObjects c = BuildChallenge(camera); // once, while the scene is being built
//   c.compiler->curLevel = 0;
//
// Under the camera it places "EquationAnchor" (the compiler's cameraTf), so that each equation's
// root stands 1.4 left of and 1.525 above the point 5.7 units ahead of the camera (the
// compiler's fixed offset does that), and "NumberBlocks" with the factory, whose batches fill the lower half
// of the view at the dragging depth. Both follow the camera as it moves. The equation and block templates
// come from content/equations.h and content/number_blocks.h.
//
// Depends on: content/equations.h, content/number_blocks.h, the challenge and combat
// components, platform/camera.h.
#pragma once

namespace nb {

class Board;
class Camera;
class ChoseController;
class InsNumbers;
class MathCompiler;
class TurnManager;

struct ChallengeObjects {
    TurnManager* turns = nullptr;
    Board* board = nullptr;
    MathCompiler* compiler = nullptr;
    ChoseController* chose = nullptr;
    InsNumbers* factory = nullptr;
};

// `camera` may be null: the objects are made, unplaced and without a camera to pick through.
ChallengeObjects BuildChallenge(Camera* camera);

} // namespace nb
