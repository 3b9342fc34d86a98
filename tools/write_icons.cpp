// Writes the game's icon as PNG files for the desktop's icon theme, from the same painter the
// window's icon comes from:
//
//   numbrawl_icons FOLDER SIZE...    writes FOLDER/SIZExSIZE.png for each size
//
// The build runs it (cmake/install.cmake); it needs no display.
#include "content/icon_art.h"
#include "platform/sdl/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "%s: bad size '%s'\n", argv[0], argv[i]);
            return 2;
        }
        std::shared_ptr<nb::Texture2D> icon = nb::PaintGameIcon(size);
        std::string path = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!nb::WritePng(path, size, size, icon->appliedRGBA8())) return 1;
    }
    return 0;
}
