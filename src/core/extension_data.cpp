#include "core/extension_data.h"

#include "core/type_cast.h"
#include "platform/errors.h"
#include "platform/prefs.h"

namespace nb {

const Boxed& ExtensionData::Default(Data key) {
    const auto& registry = DataRegistry();
    auto it = registry.find(key);
    if (it == registry.end())
        throw NullError("ExtensionData: " + DataName(key) +
                        " is not a registered key; add it to DataRegistry()");
    return it->second;
}

void ExtensionData::ThrowWrongType(Data key, const char* asked) {
    throw CastError("ExtensionData: " + DataName(key) + " holds a " + BoxedTypeName(Default(key)) +
                    ", not a " + asked);
}

void ExtensionData::Set(Data key, const Boxed& value) {
    const auto& registry = DataRegistry();
    auto it = registry.find(key);
    if (it == registry.end()) return;
    const Boxed& registered = it->second;
    if (registered.index() != value.index()) ThrowWrongType(key, BoxedTypeName(value));

    const std::string name = DataName(key);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                Prefs::SetInt(name, v ? 1 : 0);
            else if constexpr (std::is_same_v<T, int>)
                Prefs::SetInt(name, v);
            else if constexpr (std::is_same_v<T, float>)
                Prefs::SetFloat(name, v);
            else if constexpr (std::is_same_v<T, std::string>)
                Prefs::SetString(name, v);
            else if constexpr (!std::is_same_v<T, Quat>)
                Prefs::SetString(name, ExtensionTypeCast::Str(v));
        },
        value);
}

Boxed ExtensionData::Read(Data key) {
    const Boxed& registered = Default(key);
    const std::string name = DataName(key);
    return std::visit(
        [&](const auto& fallback) -> Boxed {
            using T = std::decay_t<decltype(fallback)>;
            using TC = ExtensionTypeCast;
            if constexpr (std::is_same_v<T, bool>)
                return Prefs::GetInt(name, fallback ? 1 : 0) == 1;
            else if constexpr (std::is_same_v<T, int>)
                return Prefs::GetInt(name, fallback);
            else if constexpr (std::is_same_v<T, float>)
                return Prefs::GetFloat(name, fallback);
            else if constexpr (std::is_same_v<T, std::string>)
                return Prefs::GetString(name, fallback);
            else if constexpr (std::is_same_v<T, Quat>)
                return fallback;
            else {
                const std::string text = Prefs::GetString(name, TC::Str(fallback));
                if constexpr (std::is_same_v<T, Vec2>)
                    return TC::V2(text);
                else if constexpr (std::is_same_v<T, Int2>)
                    return TC::V2I(text);
                else if constexpr (std::is_same_v<T, Vec3>)
                    return TC::V3(text);
                else if constexpr (std::is_same_v<T, Int3>)
                    return TC::V3I(text);
                else if constexpr (std::is_same_v<T, Vec4>)
                    return TC::V4(text);
                else
                    return TC::Col(text);
            }
        },
        registered);
}

} // namespace nb
