/*
 * Collects the paths of wanted captures and turns finished pixels into PNG files. A request is
 * kept only while capture is marked available; the taker then receives the whole queue at once and
 * has WritePng save the image under each path. The queue and the availability flag last as long as
 * the process, and WritePng depends on neither.
 */
#include "platform/render/screenshot.h"

#include "platform/echo.h"
#include "platform/log.h"
#include "platform/render/report.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Swapping with an empty list hands over the queue and empties it in one step, so no request is
// returned twice.
std::vector<std::string> TakeScreenshotRequests() {
    std::vector<std::string> taken;
    taken.swap(Requests());
    return taken;
}

void SetScreenCaptureAvailable(bool available) {
    CaptureAvailable() = available;
    // Waiting requests are dropped too, so they cannot resurface if capture is turned on again
    // later.
    if (!available) Requests().clear();
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The size_t cast keeps the product out of int range; 1920 x 1080 needs 8,294,400 bytes. A
    // longer buffer is accepted and its surplus ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
        Log::Error("Screenshot " + Echo(path) + " not written: no image to write");
        return false;
    }
    // Encoded in memory first, then written with every step checked: stb's own file writer does
    // not check its writes, so a full disk (or /dev/full) left a cut-off file and no word.
    std::vector<unsigned char> png;
    stbi_flip_vertically_on_write(1); // PNG rows go top to bottom
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
            const auto* first = static_cast<const unsigned char*>(data);
            // Appending keeps the output whole however many pieces the encoder delivers.
            bytes.insert(bytes.end(), first, first + size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    if (!encoded) {
        Log::Error("Screenshot " + Echo(path) + " not written: the image could not be encoded");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const auto failure = [] { return errno ? errno : EIO; };
    // Zero means success from here on, so failure() substitutes EIO when errno is unset.
    int error = file ? 0 : failure();
    if (file) {
        if (std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fflush(file) != 0)
            error = failure();
        // Closing can flush and fail as well; an earlier error is kept because it names the first
        // cause.
        if (std::fclose(file) != 0 && !error) error = failure();
    }
    if (error) {
        Log::Error("Screenshot " + Echo(path) + " not written: " + std::strerror(error));
        return false;
    }
    return true;
}

} // namespace nb
