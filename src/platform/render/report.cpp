/*
 * Logs a message as a warning under the "render: " prefix.
 */
#include "platform/render/report.h"

#include "platform/log.h"

namespace nb {

void ReportRenderProblem(const std::string& message) { Log::Warning("render: " + message); }

} // namespace nb
