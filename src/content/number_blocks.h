// The ten number-block templates of the block factory (InsNumbers::numParent).
//
//   factory->numParent = NumberBlockTemplates();   // "Challenge/NumberBlocks", built once
//
// The holder's children 0..9 are the blocks "Number0".."Number9" in digit order: each a
// kinematic rigid body without gravity (so fifty overlapping blocks neither fall nor push each
// other, and blocks parented to a moving camera follow it), a box collider, a Number and a
// square tile (kNumberBlockSize across, 40% as deep) with its digit in 3D text, all on the
// challenge layer (content/equations.h). A block stands turned to (0, -270, 0), as a pick turns
// it, and its tile and digit are turned back so that they read for a camera looking along +z
// either way.
//
// Depends on: challenge/number.h, content/equations.h (the layer), platform/resources.h, the render
// and physics components.
#pragma once

namespace nb {

class SceneObject;

inline constexpr float kNumberBlockSize = 0.4f;

// Adds the ten blocks as children of `numParent`.
void BuildNumberBlockTemplates(SceneObject& numParent);
// The registered holder of the ten blocks, built on first use (outside any scene).
SceneObject* NumberBlockTemplates();

} // namespace nb
