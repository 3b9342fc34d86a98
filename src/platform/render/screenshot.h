// Screenshots: the drawn screen saved as a PNG at the screen's own resolution.
//
// CaptureScreenshot(path) asks for a capture of the frame being drawn; the window backend
// (platform/sdl/backend.cpp) takes the requests and writes them once the frame is complete (3D,
// canvas and GUI pass), before showing it. Several requests in one frame each get the same image. Without a screen (headless) the request is logged and
// dropped. The folder must exist (callers that name a new folder create it first).
// WritePng saves RGBA8 pixels given bottom row first, as the renderer reads them back.
//
// Depends on: stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nb {

void CaptureScreenshot(const std::string& path);

// true when written; a failure is logged.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomFirst);

// For the backend: the paths asked for since the last call (emptied by the call).
std::vector<std::string> TakeScreenshotRequests();
// Whether a backend that can capture is running (set by the backend).
void SetScreenCaptureAvailable(bool available);

} // namespace nb
