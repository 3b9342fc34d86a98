// The demo scene "Demo": one of every kind of drawable, to look at and to benchmark — lit
// meshes in the four render modes, 3D text, a world sprite, particles, debug lines, a UI
// canvas (text, an image with fill, a toggle, a slider, an input field with its caret, a
// button, an open drop-down list), a world canvas (a bar and its label among the meshes) and
// a GUI pass that draws a rotated texture and a label.
//
//   RegisterDemoScene();  SceneManager::LoadScene("Demo");
//   BuildCubeField(1000): the benchmark's field of lit cubes, with a camera and a light.
//
// Depends on: platform (engine, camera, ui), platform/render.
#pragma once

namespace nb {

void RegisterDemoScene();
void BuildDemoScene();
void BuildCubeField(int cubes);

} // namespace nb
