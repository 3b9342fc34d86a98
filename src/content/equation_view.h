// The challenge's screen-space view in "Main": the equation panel on a canvas of its own, drawn
// under the game's canvas (so under its HUD and its modal panels) and over the world, and the
// camera that draws the held layer (the block in hand, the block settling in the slot, the
// slot's sparks) over every canvas while the game is played.
//
//   Camera* carried = BuildHeldCamera(*mainCamera);   // a child of the main camera
//   BuildEquationPanel(*mainCamera, *carried, *framing, *chose);
//
// Depends on: presentation/equation_panel.h, content/equations.h (the held layer), the UI toolkit.
#pragma once

namespace nb {

class Camera;
class ChoseController;
class EquationPanel;
class ViewFraming;

Camera* BuildHeldCamera(Camera& mainCamera);
EquationPanel* BuildEquationPanel(Camera& mainCamera, Camera& heldCamera, ViewFraming& framing,
                                  ChoseController& chose);

} // namespace nb
