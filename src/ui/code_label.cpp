/*
 * Reads the code afresh on each enable, so a reused screen never keeps an old one.
 */
#include "ui/code_label.h"

#include "challenge/level_code.h"
#include "platform/ui/graphic.h"

namespace nb {

void CodeLabel::OnEnable() {
    if (!txt) return;
    const std::string code = LevelCode::Current();
    txt->text = code.empty() ? std::string() : "CODE " + code;
}

} // namespace nb
