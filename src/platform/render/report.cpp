#include "platform/render/report.h"

#include <cstdio>

namespace nb {

void ReportRenderProblem(const std::string& message) {
    std::fprintf(stderr, "render: %s\n", message.c_str());
}

} // namespace nb
