/*
 * Converts a number to text and puts it through a format.
 */
#include "ui/format_txt.h"

#include "core/type_cast.h"
#include "core/a.h"

namespace nb {

void FormatTxt::Data(float data) {
    if (txt) txt->text = A::Format(format, {"(data)", ExtensionTypeCast::Str(data)});
}

} // namespace nb
