// Mat: material helpers: finding a renderer's material by name prefix, and switching a
// standard material between opaque, cut-out, fade and transparent rendering.
//
//   RenMode(mat, rm)   "_SrcBlend", "_DstBlend", "_ZWrite" (blend-factor codes: 0 zero, 1 one,
//                      5 source alpha, 10 one minus source alpha), the keywords "_ALPHATEST_ON",
//                      "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON" and the render queue:
//                        Opaque       1  0 1   off off off   -1 (the shader's own)
//                        Cutout       1  0 1   on  off off   2450
//                        Fade         5 10 0   off on  off   3000
//                        Transparent  1 10 0   off off on    3000
//                      "_Mode" is set to rm too, so the renderer reads the same mode when no
//                      keyword is on. A value outside the four changes nothing.
//
// Depends on: platform/render (Material, Renderer), platform/scene_object.h.
#pragma once

#include "platform/render/material.h"

#include <string_view>

namespace nb {

class SceneObject;

enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

class Mat {
  public:
    // The first material of go's renderer, in its order, whose name starts with name;
    // nullptr when none matches or go has no renderer.
    static Material* FindName(const SceneObject* go, std::string_view name);
    static void RenMode(Material* mat, RenderingMode rm); // a null material is left alone
};

} // namespace nb
