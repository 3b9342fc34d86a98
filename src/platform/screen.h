// Screen: the size of the drawing surface in pixels, readable by everybody.
//
// The window backend sets it when the window is created or resized; headless runs and tests
// set it directly. Cameras, the canvas and the GUI pass read it every frame.
// The window's size in points (what the desktop's pointer counts in) differs from the pixels on
// a high-DPI display; the backend sets both, and without a window they are the same.
//
// Depends on: nothing.
#pragma once

namespace nb {

struct Screen {
    static inline int width = 720;   // pixels
    static inline int height = 1280; // pixels

    static inline int pointsWidth = 720;   // points
    static inline int pointsHeight = 1280; // points

    // Sets both sizes (pixels and points alike, as without a window).
    static void SetSize(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
        pointsWidth = width;
        pointsHeight = height;
    }
    static void SetPointsSize(int w, int h) {
        pointsWidth = w > 0 ? w : 1;
        pointsHeight = h > 0 ? h : 1;
    }
};

} // namespace nb
