#include "ui/format_txt.h"

#include "core/type_cast.h"
#include "ui/ui_text.h"

namespace nb {

void FormatTxt::Data(float data) {
    if (txt) txt->text = FormatKey(format, "(data)", ExtensionTypeCast::Str(data));
}

} // namespace nb
