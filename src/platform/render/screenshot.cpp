/*
 * Queues screenshot paths until the backend takes them, and writes pixel buffers as PNG files. The
 * queue and the availability flag are function-local statics, made on first use; requests are
 * refused until a backend sets the flag.
 */
#include "platform/render/screenshot.h"

#include "platform/render/report.h"

#include <stb/stb_image_write.h>

namespace nb {

namespace {
std::vector<std::string>& Requests() {
    static std::vector<std::string> requests;
    return requests;
}
bool& CaptureAvailable() {
    static bool available = false;
    return available;
}
} // namespace

void CaptureScreenshot(const std::string& path) {
    if (!CaptureAvailable()) {
        ReportRenderProblem("no screen to capture for '" + path + "' (running without a window)");
        return;
    }
    Requests().push_back(path);
}

std::vector<std::string> TakeScreenshotRequests() {
    std::vector<std::string> taken;
    // Swapping empties the queue at once, so a path requested after this waits for the next call.
    taken.swap(Requests());
    return taken;
}

void SetScreenCaptureAvailable(bool available) {
    CaptureAvailable() = available;
    // Requests still waiting are dropped, as there is no longer a screen to serve them.
    if (!available) Requests().clear();
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The size check keeps the writer inside the buffer; 1920 x 1080 needs 8,294,400 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
        ReportRenderProblem("screenshot '" + path + "': no image to write");
        return false;
    }
    // This is a global stb setting and stays on for later writes.
    stbi_flip_vertically_on_write(1); // PNG rows go top to bottom
    int ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    if (!ok) ReportRenderProblem("screenshot '" + path + "': cannot write the file");
    return ok != 0;
}

} // namespace nb
