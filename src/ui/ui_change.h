// UIChange: fades a whole group of texts and images with one master alpha, and two tools that
// recolour or change the font of every text and image in the loaded scene.
//
//   auto* group = screen->AddComponent<UIChange>();
//   group->Alpha();       // capture: every element on the object and its active descendants,
//                         // with its current alpha as its own maximum
//   group->alpha = 0.5f;  // from then on, each frame: element alpha = captured alpha × alpha
//
// The elements are the 3D texts (TextMesh, its text-rendering kind in tmpLis and its plain kind
// in tmLis), the UI texts (txtLis) and the UI images (imgLis); each list has its captured alphas
// beside it (tmpALis … imgALis), index for index. Until Alpha() has run there is nothing to fade.
// Each frame (Fade()) alpha is clamped to 0..1 and written back, then every element keeps its
// r, g, b and takes its captured alpha × alpha; elements destroyed since the capture are skipped,
// and so is an element without a captured alpha. Other machinery sets alpha (UIFadeIn); this
// component only clamps it.
//
// The tools (a development build binds them to keys, see ui/dev_tools.h), each over every
// element on an active object of the loaded scene, then A::SaveOpenScenes():
//   Color()  an element whose colour equals `color` (squared channel differences summing to
//            less than 1e-10) takes `color2`; the others keep theirs
//   Font()   text-rendering 3D texts take tmpFont; plain 3D texts and UI texts take font;
//            images are not touched
//
// Depends on: core/mb.h, core/a.h (SaveOpenScenes), platform/ui/graphic.h,
// platform/render/text_mesh.h.
#pragma once

#include "core/mb.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/graphic.h"

#include <string>
#include <vector>

namespace nb {

class UIChange : public MB {
  public:
    float alpha = 1;              // master opacity, 0..1
    nb::Color color{0, 0, 0, 0};  // what Color() replaces
    nb::Color color2{0, 0, 0, 0}; // with this
    std::string font;             // Font(): plain 3D texts and UI texts
    std::string tmpFont;          // Font(): the text-rendering kind's 3D texts

    std::vector<Ref<TextMesh>> tmpLis, tmLis;
    std::vector<Ref<nb::Text>> txtLis;
    std::vector<Ref<nb::Image>> imgLis;
    std::vector<float> tmpALis, tmALis, txtALis, imgALis;

    void Alpha();
    void Color();
    void Font();
    // The per-frame fade, also callable at once (a group shown this frame fades before drawing).
    void Fade();

    void OnFrame() override { Fade(); }
};

} // namespace nb
