// Screen: the size of the drawing surface in pixels, readable by everybody.
//
// The window backend sets it when the window is created or resized; headless runs and tests
// set it directly. Cameras, the canvas and the GUI pass read it every frame.
//
// Depends on: nothing.
#pragma once

namespace nb {

struct Screen {
    static inline int width = 720;   // pixels
    static inline int height = 1280; // pixels

    static void SetSize(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
};

} // namespace nb
