// ExceptionHandler: shows the latest error or exception of the running game at the top of the
// screen and fades it out.
//
//   SceneObject::Create("Diagnostics")->AddComponent<ExceptionHandler>();
//
// While enabled it hears every message of the application log (platform/log.h). Errors and
// exceptions become the shown text, "<Kind>: <message>\n<stack trace>", and restart the fade at
// full opacity, a newer one replacing the older; plain logs, warnings and assertions are ignored.
// Each frame dt (time since the last message, clamped to 0..time, starting at time so nothing
// shows) grows by the scaled frame time and t = curve(dt / time); the style then has fontSize,
// foregroundColor and a background of backgroundColor, both with their alpha × t. The GUI pass
// lays out one label with the text across the top of the screen, word-wrapped.
// The background is one 1 × 1 texture kept for the component's life and refilled when its
// colour changes; FillTexture builds a fresh one of any size.
//
// Depends on: core/mb.h, platform/log.h, platform/gui.h, platform/render/texture.h.
#pragma once

#include "core/mb.h"
#include "platform/gui.h"
#include "platform/log.h"

#include <functional>
#include <memory>
#include <string>

namespace nb {

class Texture2D;

class ExceptionHandler : public MB {
  public:
    // Opacity over the fade's time 0..1: from 1 at the start to 0 at the end, flat at both ends.
    std::function<float(float)> curve = [](float x) { return 1 - (3 * x * x - 2 * x * x * x); };
    Color foregroundColor{1, 0, 0, 1};
    Color backgroundColor{1, 1, 1, 1};
    int fontSize = 30;
    float time = 3; // seconds of fade
    float dt = 0;   // seconds since the last message, 0..time
    float t = 0;    // opacity factor
    std::string error;
    GUIStyle style;

    static std::shared_ptr<Texture2D> FillTexture(int width, int height, Color color);

    ExceptionHandler() = default;
    // A copy listens on its own once it is enabled.
    ExceptionHandler(const ExceptionHandler& other);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnGui() override;

  private:
    void Heard(const LogMessage& message);

    ScopedLogSubscription listening_;
    std::shared_ptr<Texture2D> background_;
};

} // namespace nb
