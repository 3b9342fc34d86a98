// ExtensionTypeCast: the typed reads of persisted keys, beside the conversions between value
// types and the text forms it takes from the utility library (util/TypeCast.h), so that both
// read the same way:
//
//   float best = ExtensionTypeCast::F(Data::Best);          // ExtensionData::Get<float>(Data::Best)
//   std::string text = ExtensionTypeCast::Str(Vec2(1.5f, -2));   // "(1.5, -2)"
//
// Depends on: util/TypeCast.h, core/data.h; the reads on core/extension_data.h.
#pragma once

#include "core/data.h"
#include "util/TypeCast.h"

#include <string>

namespace nb {

struct ExtensionTypeCast : TypeCast {
    using TypeCast::Col;
    using TypeCast::F;
    using TypeCast::I;
    using TypeCast::Str;
    using TypeCast::V2;
    using TypeCast::V2I;
    using TypeCast::V3;
    using TypeCast::V3I;
    using TypeCast::V4;

    // ---- typed reads of persisted keys (ExtensionData::Get of the key's type)
    static bool B(Data key);
    static int I(Data key);
    static float F(Data key);
    static std::string Str(Data key);
    static Vec2 V2(Data key);
    static Int2 V2I(Data key);
    static Vec3 V3(Data key);
    static Int3 V3I(Data key);
    static Vec4 V4(Data key);
    static Color Col(Data key);
};

} // namespace nb
