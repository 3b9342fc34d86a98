// One line on the application log for bad run-time data met by the rendering model (a wrong
// attribute length, an unknown shader): the caller goes on with a safe default.
//
// Depends on: platform/log.h.
#pragma once

#include <string>

namespace nb {

void ReportRenderProblem(const std::string& message);

} // namespace nb
