/*
 * Moves typed values between the program and the preferences store, with the registry's default
 * deciding how each key is handled. Set and Read both visit a Boxed value and choose the matching
 * store call by its type, so their branches must stay in step: a type written as text has to be
 * parsed from text. Numbers pass through Checked on the way back, which swaps an out-of-range
 * value for the default without changing the store.
 */
#include "core/extension_data.h"

#include "core/level_number.h"
#include "core/type_cast.h"
#include "platform/data_dir.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <limits>
#include <set>

namespace nb {

std::optional<ExtensionData::NumberRange> ExtensionData::Range(Data key) {
    switch (key) {
    case Data::Level:
        return NumberRange{1, kMaxLevel};
    case Data::LevelIdx:
        return NumberRange{-1, kMaxLevel - 1};
    case Data::Coin:
    case Data::Diamond:
        return NumberRange{0, 999'999'999};
    case Data::PlayerSkinIdx:
        return NumberRange{0, 999};
    // A score only grows, level after level, and saturates at the largest float (core/progress.h).
    case Data::Score:
    // Both bounds are doubles, and the largest float widens to one exactly, so a saturated score
    // still passes while infinity does not.
    case Data::Best:
        return NumberRange{0, std::numeric_limits<float>::max()};
    default:
        return std::nullopt;
    }
}

template <class T> T ExtensionData::Checked(Data key, T stored, T fallback) {
    const std::optional<NumberRange> range = Range(key);
    if (!range || range->Holds(double(stored))) return stored;
    // Reported once per value: the level is read again by every challenge.
    static std::set<std::string> reported;
    // A change of data folder empties the set, so the same bad value is reported again for the new
    // folder.
    static std::uint64_t reportedFolder = 0;
    if (reportedFolder != DataDir::Generation()) {
        reported.clear();
        reportedFolder = DataDir::Generation();
    }
    using TC = ExtensionTypeCast;
    const std::string value = TC::Str(stored);
    // The insertion succeeds for a new pair alone. A stored level of 0 logs "Level=0" as seen and
    // warns; later reads return the default 1 silently.
    if (reported.insert(DataName(key) + "=" + value).second)
        Log::Warning("ExtensionData: the stored " + DataName(key) + " " + value + " is outside " +
                     TC::Str(T(range->min)) + ".." + TC::Str(T(range->max)) + "; " + TC::Str(fallback) +
                     " is used instead");
    return fallback;
}

// The reference points into the registry's map, where adding further keys does not move existing
// entries.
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
    // Types must match exactly, with no conversion: an int 12 for Score throws here, before the
    // store is touched.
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

void ExtensionData::Raise(Data key, const Boxed& value) {
    const std::optional<NumberRange> range = Range(key);
    const auto it = DataRegistry().find(key);
    // Set deals with the cases that cannot be compared: it writes a key without a range, ignores
    // an unregistered one and throws on a wrong type.
    if (!range || it == DataRegistry().end() || it->second.index() != value.index()) return Set(key, value);
    // The range's upper end goes along so that a stored value beyond it does not count as higher
    // and block the new one. The int keys' limits fit an int, so the cast loses nothing.
    if (const int* number = std::get_if<int>(&value))
        return Prefs::RaiseInt(DataName(key), *number, int(range->max));
    if (const float* number = std::get_if<float>(&value))
        return Prefs::RaiseFloat(DataName(key), *number, float(range->max));
    Set(key, value);
}

// The visit runs on the registered default, not on stored data, so the default's type selects the
// branch and doubles as the fallback.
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
                return Checked(key, Prefs::GetInt(name, fallback), fallback);
            else if constexpr (std::is_same_v<T, float>)
                return Checked(key, Prefs::GetFloat(name, fallback), fallback);
            else if constexpr (std::is_same_v<T, std::string>)
                return Prefs::GetString(name, fallback);
            else if constexpr (std::is_same_v<T, Quat>)
                return fallback;
            else {
                // A missing entry yields the default's own text, so stored and default values take
                // the same parsing route below.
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
