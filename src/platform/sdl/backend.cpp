#include "platform/sdl/backend.h"

#include "platform/echo.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/gui.h"
#include "platform/render/debug_draw.h"
#include "platform/render/renderer.h"
#include "platform/render/report.h"
#include "platform/render/screen_draw.h"
#include "platform/render/screenshot.h"
#include "platform/screen.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/ui/frame_collector.h"
#include "platform/ui/ui_system.h"
#include "platform/vibration.h"

namespace nb {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

// Installs the hooks both backends share and removes them when the run ends.
class ScopedHooks {
  public:
    explicit ScopedHooks(Engine& engine) : engine_(engine) {
        // The UI's pointer routing joins the frame, once per engine.
        UiSystem::JoinFrame();
    }
    ~ScopedHooks() {
        for (HookId id : ids_)
            engine_.RemoveHook(id);
    }
    void Add(FrameStage stage, std::function<void()> hook, int order = 0) {
        ids_.push_back(engine_.AddHook(stage, std::move(hook), order));
    }

  private:
    Engine& engine_;
    std::vector<HookId> ids_;
};

bool FrameLimitReached(const RunOptions& options, int framesRun) {
    return options.frames >= 0 && framesRun >= options.frames;
}

} // namespace

void DrawFrame(GlRenderer& renderer, int width, int height, const std::function<void(FramePass)>& afterPass) {
    std::vector<CameraPass> passes = CollectCameraPasses();
    renderer.BeginFrame(width, height, passes.empty() ? Color::black : passes.front().background);
    SceneLight light = Light::Current();
    bool first = true;
    auto drawCameras = [&](bool overlays, bool overCanvas) {
        for (auto& pass : passes) {
            if (pass.overlay != overlays || pass.overCanvas != overCanvas) continue;
            if (!first) renderer.ClearDepth();
            renderer.DrawWorld(pass.view, light, pass.calls);
            first = false;
        }
    };
    drawCameras(false, false);
    std::vector<DrawCall> sceneGui;
    AppendGuiDrawCalls(GUI::drawList(), GUILayer::Scene, height, sceneGui);
    renderer.DrawScreen(sceneGui);
    drawCameras(true, false);
    if (afterPass) afterPass(FramePass::World);
    std::vector<DrawCall> canvas;
    AppendCanvasDrawCalls(canvas);
    renderer.DrawScreen(canvas);
    drawCameras(true, true);
    if (afterPass) afterPass(FramePass::Canvas);
    std::vector<DrawCall> gui;
    AppendGuiDrawCalls(GUI::drawList(), GUILayer::Top, height, gui);
    renderer.DrawScreen(gui);
    if (afterPass) afterPass(FramePass::Gui);
}

int RunWindowed(Engine& engine, const RunOptions& options) {
    std::unique_ptr<Window> window = Window::Open(options.window);
    if (!window) return 1;
    GlRenderer renderer;
    if (!renderer.ok()) return 1;
    UseAtlasTextMetrics();
    SetScreenCaptureAvailable(true);
    if (engine.targetFrameRate() <= 0) engine.SetTargetFrameRate(60);

    // The run's own screenshot (options.screenshot) tells in the exit status whether it was written.
    bool shotWritten = false;
    int framesRun = 0;
    {
        ScopedHooks hooks(engine);
        // Drawing waits for the end of the GUI pass, whose draw list is complete only then.
        hooks.Add(
            FrameStage::GuiEnd,
            [&] {
                if (window->minimised()) { // nothing to show; time still passes for debug lines
                    DebugLines::Expire(Time::deltaTime());
                    return;
                }
                Int2 size = window->drawableSize();
                DrawFrame(renderer, size.x, size.y);
                DebugLines::Expire(Time::deltaTime()); // after drawing: a zero duration shows once
                std::vector<std::string> shots = TakeScreenshotRequests();
                if (!shots.empty()) {
                    std::vector<uint8_t> pixels = renderer.ReadPixels();
                    // The screen shows the frame opaque; blending translucent UI over it leaves
                    // the framebuffer's own alpha below 1, which a PNG would keep as see-through.
                    for (size_t i = 3; i < pixels.size(); i += 4)
                        pixels[i] = 255;
                    for (const auto& path : shots) {
                        const bool written = WritePng(path, renderer.width(), renderer.height(), pixels);
                        if (path == options.screenshot) shotWritten = written;
                    }
                }
                window->Swap();
            },
            1000);

        // A screenshot names a frame: fixed frames, unpaced, show the same picture on every run
        // however fast the machine draws.
        const bool fixedFrames = !options.screenshot.empty();
        while (!FrameLimitReached(options, framesRun) && !engine.quitRequested()) {
            window->PumpEvents();
            if (window->closeRequested()) break;
            if (!options.screenshot.empty() && options.frames > 0 && framesRun == options.frames - 1)
                CaptureScreenshot(options.screenshot);
            if (fixedFrames) {
                engine.Step(kHeadlessStep);
            } else {
                engine.Tick();
            }
            Vibration::Pump(); // a pattern's next run on a rumbling controller
            ++framesRun;
            if (!fixedFrames && !FrameLimitReached(options, framesRun)) engine.PaceFrame();
        }
        engine.Quit();
    }
    SetScreenCaptureAvailable(false);
    if (options.screenshot.empty() || shotWritten) return 0;
    if (framesRun < options.frames)
        Log::Error("Screenshot " + Echo(options.screenshot) + " not written: the run ended after " +
                   std::to_string(framesRun) + " of its " + std::to_string(options.frames) + " frames");
    return 1;
}

int RunHeadless(Engine& engine, const RunOptions& options) {
    UseAtlasTextMetrics();
    if (!options.screenshot.empty()) {
        Log::Error("Screenshot " + Echo(options.screenshot) + " not written: a headless run has no screen");
        return 1;
    }
    ScopedHooks hooks(engine);
    hooks.Add(
        FrameStage::GuiEnd, [] { DebugLines::Expire(Time::deltaTime()); }, 1000);
    int framesRun = 0;
    while (!FrameLimitReached(options, framesRun) && !engine.quitRequested()) {
        engine.Step(kHeadlessStep);
        ++framesRun;
    }
    engine.Quit();
    return 0;
}

} // namespace nb
