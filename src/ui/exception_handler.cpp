/*
 * Turns log messages into a fading label. Heard stores the text and resets dt, OnFrame converts dt
 * into the opacity held in style, and OnGui draws with that style. OnCreate has to run before the
 * first OnFrame, which dereferences background_.
 */
#include "ui/exception_handler.h"

#include "platform/render/texture.h"
#include "util/M.h"

#include <vector>

namespace nb {

// Leaves out listening_ and background_: the subscription's callback captures its own object, and
// OnCreate makes a new texture for the copy.
ExceptionHandler::ExceptionHandler(const ExceptionHandler& other)
    : MB(other), curve(other.curve), foregroundColor(other.foregroundColor),
      backgroundColor(other.backgroundColor), fontSize(other.fontSize), time(other.time), dt(other.dt),
      t(other.t), error(other.error), style(other.style) {}

std::shared_ptr<Texture2D> ExceptionHandler::FillTexture(int width, int height, Color color) {
    auto texture = std::make_shared<Texture2D>(width, height, color);
    texture->Apply();
    return texture;
}

void ExceptionHandler::OnCreate() {
    dt = time;
    style.wordWrap = true;
    background_ = FillTexture(1, 1, Color::clear);
}

void ExceptionHandler::OnEnable() {
    listening_ = ScopedLogSubscription([this](const LogMessage& message) { Heard(message); });
}

void ExceptionHandler::OnDisable() { listening_.Reset(); }

void ExceptionHandler::Heard(const LogMessage& message) {
    if (message.kind != LogKind::Error && message.kind != LogKind::Exception) return;
    error = std::string(LogKindName(message.kind)) + ": " + message.text + "\n" + message.stackTrace;
    dt = 0;
}

void ExceptionHandler::OnFrame() {
    dt = M::Clamp(dt + DT(), 0.0f, time);
    // A zero time counts as a finished fade and avoids dividing by zero. With time 3 and dt 1.5,
    // the default curve gives 0.5.
    t = curve(time > 0 ? dt / time : 1);
    style.fontSize = fontSize;
    style.textColor = foregroundColor;
    style.textColor.a *= t;
    Color fill = backgroundColor;
    fill.a *= t;
    if (background_->GetPixel(0, 0) != fill) {
        background_->SetPixels({fill});
        background_->Apply();
    }
    style.background = background_;
}

void ExceptionHandler::OnGui() {
    // The text is not cleared after the fade; the default curve then leaves it at alpha 0.
    if (!error.empty()) GUILayout::Label(error, style);
}

} // namespace nb
