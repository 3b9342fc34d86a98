// Window: the SDL2 window with its OpenGL 3.3 core context, and the feed of its events into
// Input and Screen.
//
// Open() makes a resizable, high-DPI aware window that takes the input focus (also without a
// window manager to give it); Screen's size is its drawable size in
// pixels (which on high-DPI displays is larger than the window's size in points). PumpEvents()
// feeds the first mouse button and the first touch as the primary pointer (positions converted
// to pixels, y up), the mouse wheel, typed text, the editing keys and M (not repeated) into Input; F11 toggles
// fullscreen; closing the window sets closeRequested(). The window shows WindowIcon's picture as
// its icon, from the time it opens and again whenever the picture changes (checked by
// PumpEvents).
// With SDL_VIDEODRIVER=offscreen it runs without a display on Mesa's software renderer; without
// a display and without that variable, Open fails with one log line (SDL would fall back on the
// offscreen driver by itself, and the game would run where nobody sees it).
//
// ShowErrorBox shows a modal error box of its own (no window needed) and returns when the player
// closes it; without a display, or with the offscreen or dummy driver asked for, it shows nothing.
//
// Depends on: SDL2, libepoxy, platform/input.h, platform/screen.h, platform/render/window_icon.h,
// platform/version.h (the default title).
#pragma once

#include "platform/values.h"
#include "platform/version.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace nb {

struct WindowOptions {
    std::string title = std::string("numbrawl ") + Version();
    int width = 540;    // points
    int height = 960;   // points
    bool vsync = false; // frames are paced by the engine's target frame rate instead
};

void ShowErrorBox(const std::string& title, const std::string& text);

class Window {
  public:
    // Null, with one log line, when no video device or no OpenGL 3.3 core context is available.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PumpEvents();
    bool closeRequested() const { return closeRequested_; }
    bool minimised() const { return minimised_; }
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Shows the frame and flushes its commands to the GPU; returns once the frame two before it
    // has been drawn, so that at most two frames wait in the driver.
    void Swap();
    Int2 drawableSize() const;

    // Handles one event as PumpEvents would (also for tests that synthesise events).
    void HandleEvent(const SDL_Event& event);

    // The icon as last handed to the window: RGBA8, top row first (empty before any).
    const std::vector<uint8_t>& iconPixels() const { return iconPixels_; }

  private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    Vec2 ToPixels(float x, float y) const; // window points, y down -> pixels, y up
    void RefreshScreenSize();
    void ApplyIcon();

    SDL_Window* window_;
    void* context_;
    bool closeRequested_ = false;
    bool minimised_ = false;
    bool fullscreen_ = false;
    bool hasFinger_ = false;
    long long fingerId_ = 0;
    std::uint64_t iconVersion_ = 0;
    std::vector<uint8_t> iconPixels_;
    std::deque<void*> framesInFlight_; // their fences, oldest first
};

} // namespace nb
