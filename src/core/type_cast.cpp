/*
 * Each reader fixes the value type that ExtensionData::Get is asked for, so the caller picks the
 * type by picking the function. Change a return type and its template argument together, or an
 * implicit conversion such as float to int could slip in unseen.
 */
#include "core/type_cast.h"

#include "core/extension_data.h"

namespace nb {

bool ExtensionTypeCast::B(Data key) { return ExtensionData::Get<bool>(key); }
int ExtensionTypeCast::I(Data key) { return ExtensionData::Get<int>(key); }
float ExtensionTypeCast::F(Data key) { return ExtensionData::Get<float>(key); }
std::string ExtensionTypeCast::Str(Data key) { return ExtensionData::Get<std::string>(key); }
Vec2 ExtensionTypeCast::V2(Data key) { return ExtensionData::Get<Vec2>(key); }
Int2 ExtensionTypeCast::V2I(Data key) { return ExtensionData::Get<Int2>(key); }
Vec3 ExtensionTypeCast::V3(Data key) { return ExtensionData::Get<Vec3>(key); }
Int3 ExtensionTypeCast::V3I(Data key) { return ExtensionData::Get<Int3>(key); }
Vec4 ExtensionTypeCast::V4(Data key) { return ExtensionData::Get<Vec4>(key); }
Color ExtensionTypeCast::Col(Data key) { return ExtensionData::Get<Color>(key); }

} // namespace nb
