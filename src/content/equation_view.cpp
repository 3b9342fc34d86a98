/*
 * Sets up two views of the challenge: a child camera that takes the held layer over from the main
 * camera, and a canvas with the equation's paper, slot and two texts. The held camera must exist
 * first, since the panel builder takes it by reference. The panel component receives the cameras,
 * framing, chooser and graphics to work with.
 */
#include "content/equation_view.h"

#include "challenge/chose_controller.h"
#include "content/equations.h"
#include "content/main_scene.h"
#include "platform/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "presentation/equation_panel.h"
#include "presentation/view_framing.h"

namespace nb {

namespace {

constexpr int kUnderTheGamesCanvas = -1;
const Color kPaper{0.98f, 0.97f, 0.93f, 1};
const Color kInk{0.13f, 0.15f, 0.2f, 1};
const Color kSlotGold{1.0f, 0.84f, 0.25f, 1};

// Returns the graphic with its object inactive, so nothing shows until that object is activated.
template <class G> G* Part(const char* name, Transform* parent, Color color) {
    G* graphic = CreateUiObject(name, parent)->AddComponent<G>();
    graphic->color = color;
    graphic->raycastTarget = false; // presses and drops go through to the blocks and the slot
    graphic->sceneObject()->SetActive(false);
    return graphic;
}

Text* Printed(const char* name, Transform* parent, TextAnchor alignment) {
    Text* text = Part<Text>(name, parent, kInk);
    text->alignment = alignment;
    // Characters such as < print literally instead of starting a tag.
    text->richText = false;
    text->wordWrap = false;
    return text;
}

} // namespace

Camera* BuildHeldCamera(Camera& mainCamera) {
    Camera* carried = mainCamera.sceneObject()->CreateChild("Held Camera")->AddComponent<Camera>();
    // Copied once: later changes to the main camera's field of view don't reach this one.
    carried->fieldOfView = mainCamera.fieldOfView;
    carried->farClipPlane = kDragHeight * 4;
    carried->cullingMask = 1u << kHeldLayer;
    carried->depth = mainCamera.depth + 2;
    carried->overlay = carried->overCanvas = true;
    // With layer 10 this clears bit 1024; otherwise both cameras would draw the held objects.
    mainCamera.cullingMask &= ~(1u << kHeldLayer);
    return carried;
}

EquationPanel* BuildEquationPanel(Camera& mainCamera, Camera& heldCamera, ViewFraming& framing,
                                  ChoseController& chose) {
    SceneObject* root = CreateUiObject("EquationCanvas");
    root->AddComponent<Canvas>()->sortingOrder = kUnderTheGamesCanvas; // one pixel a unit
    Transform* r = root->transform();
    auto* panel = root->AddComponent<EquationPanel>();
    panel->mainCamera = &mainCamera;
    panel->heldCamera = &heldCamera;
    panel->framing = &framing;
    panel->chose = &chose;
    panel->depth = kDragHeight;
    panel->panel = Part<Image>("EquationPanel", r, kPaper);
    // Right-aligned here and left-aligned after the slot, so longer texts grow away from it.
    panel->before = Printed("EquationText", r, TextAnchor::MiddleRight);
    panel->slot = Part<Image>("EquationSlot", r, kSlotGold);
    panel->after = Printed("EquationTextEnd", r, TextAnchor::MiddleLeft);
    return panel;
}

} // namespace nb
