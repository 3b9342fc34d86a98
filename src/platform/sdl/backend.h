// Backends: how frames are run and shown.
//
// RunWindowed opens the window (window.h), draws every frame through GlRenderer (DrawFrame, in
// the order given there), writes requested screenshots, shows the frame, and pumps the
// installed vibrator (platform/vibration.h); frames are paced to Time::targetFrameRate() (60
// unless the game says otherwise). It returns when the window is closed, the game calls Engine::Quit, or
// options.frames frames have run; in every case the quit callbacks run before it returns.
// RunHeadless needs no video device: frames of a fixed 1/60 s, nothing drawn (debug lines
// still expire), no pacing.
//
// Both backends join the UI system to the frame (pointer routing).
// options.screenshot: a PNG of the last frame (frames must be > 0), at the screen's size; such a
// run steps fixed 1/60 s frames, unpaced, so that frame N is the same picture on every run.
//
// Depends on: platform/engine.h (core), platform/sdl (window, gl_renderer, screenshot),
// platform/render (frame collection, screen drawing).
#pragma once

#include "platform/sdl/window.h"

#include <functional>
#include <string>

namespace nb {

class Engine;

struct RunOptions {
    int frames = -1; // -1: until closed or quit
    std::string screenshot;
    WindowOptions window;
};

// Exit status: 0, or 1 when the window or its GL context cannot be made, or when
// options.screenshot was not written (the file could not be written, the run ended before its
// last frame, or a headless run was asked for one); each failure is one error line on the log.
int RunWindowed(Engine& engine, const RunOptions& options);
int RunHeadless(Engine& engine, const RunOptions& options);

// Draws one complete frame of the current scenes with renderer (also used by tests and
// benchmarks that own a window): the cameras' 3D passes, the GUI pass's Scene layer (name tags),
// the overlay cameras' passes (platform/camera.h), then the UI canvases, then the rest of the
// GUI pass. afterPass, when given, runs after the world (the cameras with the Scene layer), the
// canvases and the GUI (a benchmark finishes the GPU work there to time each on its own).
class GlRenderer;
enum class FramePass { World, Canvas, Gui };
void DrawFrame(GlRenderer& renderer, int width, int height,
               const std::function<void(FramePass)>& afterPass = nullptr);

} // namespace nb
