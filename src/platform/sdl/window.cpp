#include "platform/sdl/window.h"

#include "platform/input.h"
#include "platform/render/report.h"
#include "platform/log.h"
#include "platform/render/window_icon.h"
#include "platform/screen.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <utility>

namespace nb {

namespace {

constexpr size_t kFramesInFlight = 2;
constexpr uint64_t kFrameWaitLimitNs = 1'000'000'000; // a frame that takes longer is not waited for

// The keys an input field edits with, the function keys, Escape and the digits (main row and
// keypad); Ctrl+A is SelectAll.
Key KeyOf(SDL_Keycode code, Uint16 modifiers) {
    if (code == SDLK_a && (modifiers & KMOD_CTRL)) return Key::SelectAll;
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Digit0) + int(code - SDLK_0));
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return Key(int(Key::Digit1) + int(code - SDLK_KP_1));
    if (code == SDLK_KP_0) return Key::Digit0;
    static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_F1, Key::F1},
        {SDLK_F2, Key::F2},
        {SDLK_F3, Key::F3},
        {SDLK_F4, Key::F4},
        {SDLK_F5, Key::F5},
        {SDLK_F6, Key::F6},
        {SDLK_F7, Key::F7},
        {SDLK_F8, Key::F8},
        {SDLK_F9, Key::F9},
        {SDLK_F10, Key::F10},
        {SDLK_F12, Key::F12},
        {SDLK_m, Key::M},
        {SDLK_ESCAPE, Key::Escape},
    };
    for (auto [sdl, key] : kKeys)
        if (sdl == code) return key;
    return Key::None;
}

// Whether SDL_VIDEODRIVER names `driver` (it may list several, separated by commas).
bool DriverAskedFor(const std::string& driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked) return false;
    const std::string list = std::string(",") + asked + ",";
    return list.find("," + driver + ",") != std::string::npos;
}

} // namespace

void ShowErrorBox(const std::string& title, const std::string& text) {
    if (DriverAskedFor("offscreen") || DriverAskedFor("dummy")) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Touches are read as touches; SDL's mouse events made from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ReportRenderProblem(std::string("no video device: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back on its offscreen driver, and the game would run where
    // nobody sees it until killed: that driver only when it is asked for.
    if (const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        (driver == "offscreen" || driver == "dummy") && !DriverAskedFor(driver)) {
        Log::Error("No display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that answers); run "
                   "with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        ReportRenderProblem(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || epoxy_gl_version() < 33) {
        ReportRenderProblem(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Keys go to the window from the start, also where no window manager hands focus over.
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    SDL_StartTextInput();
    std::unique_ptr<Window> w(new Window(window, context));
    w->RefreshScreenSize();
    w->ApplyIcon();
    return w;
}

Window::~Window() {
    for (void* fence : framesInFlight_)
        glDeleteSync(static_cast<GLsync>(fence));
    SDL_StopTextInput();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Int2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::RefreshScreenSize() {
    Int2 size = drawableSize();
    Screen::SetSize(size.x, size.y);
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    Screen::SetPointsSize(pointsW, pointsH);
}

Vec2 Window::ToPixels(float x, float y) const {
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    Int2 pixels = drawableSize();
    float sx = float(pixels.x) / float(pointsW > 0 ? pointsW : 1);
    float sy = float(pixels.y) / float(pointsH > 0 ? pointsH : 1);
    return Input::FromTopLeft({x * sx, y * sy});
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshScreenSize();
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
    // An offscreen surface's swap sends nothing to the rasteriser: without a flush the frames'
    // commands would pile up in the driver (tens of MiB) instead of being drawn as they come.
    glFlush();
    // Nor does it wait for earlier frames: a software rasteriser slower than the game would
    // queue dozens of frames (hundreds of MiB, and as many frames of input lag). So a frame
    // waits here until the one kFramesInFlight before it has been drawn.
    framesInFlight_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    if (framesInFlight_.size() > kFramesInFlight) {
        GLsync oldest = static_cast<GLsync>(framesInFlight_.front());
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimitNs);
        glDeleteSync(oldest);
        framesInFlight_.pop_front();
    }
}

void Window::ApplyIcon() {
    iconVersion_ = WindowIcon::Version();
    std::shared_ptr<const Texture2D> icon = WindowIcon::Get();
    if (!icon) return;
    const std::vector<uint8_t>& rgba = icon->appliedRGBA8();
    int width = icon->width(), height = icon->height();
    size_t rowBytes = size_t(width) * 4;
    if (rgba.size() != rowBytes * size_t(height)) return;
    // A texture is bottom row first; a window icon is top row first.
    iconPixels_.resize(rgba.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(&iconPixels_[size_t(row) * rowBytes], &rgba[size_t(height - 1 - row) * rowBytes],
                    rowBytes);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(iconPixels_.data(), width, height, 32,
                                                              int(rowBytes), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ReportRenderProblem(std::string("no window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::PumpEvents() {
    if (WindowIcon::Version() != iconVersion_) ApplyIcon();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            RefreshScreenSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            Input::FeedPointerMove(ToPixels(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::FeedPointerDown(ToPixels(float(e.button.x), float(e.button.y)));
        else
            Input::FeedPointerUp(ToPixels(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
            Input::FeedWheel(float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the first finger down is the pointer, until it lifts.
        if (e.type == SDL_FINGERDOWN && !hasFinger_) {
            hasFinger_ = true;
            fingerId_ = e.tfinger.fingerId;
        } else if (!hasFinger_ || e.tfinger.fingerId != fingerId_) {
            break;
        }
        int pointsW = 1, pointsH = 1;
        SDL_GetWindowSize(window_, &pointsW, &pointsH);
        Vec2 at = ToPixels(e.tfinger.x * float(pointsW), e.tfinger.y * float(pointsH));
        if (e.type == SDL_FINGERDOWN)
            Input::FeedPointerDown(at);
        else if (e.type == SDL_FINGERMOTION)
            Input::FeedPointerMove(at);
        else {
            Input::FeedPointerUp(at);
            hasFinger_ = false;
        }
        break;
    }
    case SDL_TEXTINPUT:
        Input::FeedText(e.text.text);
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
            if (!e.key.repeat) ToggleFullscreen();
        } else if (Key key = KeyOf(e.key.keysym.sym, e.key.keysym.mod); key != Key::None) {
            // Held editing keys repeat as the system repeats them; the others are one press.
            if (!e.key.repeat || key < Key::F1) Input::FeedKey(key);
        }
        break;
    default:
        break;
    }
}

} // namespace nb
