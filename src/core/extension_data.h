// ExtensionData: the typed layer over the preferences store for the persisted keys (core/data.h).
//
//   ExtensionData::Set(Data::Score, 12.5f);          stores the float 12.5 under "Score"
//   ExtensionData::Get<int>(Data::Level)             the stored level, or 1 when none is stored
//   ExtensionData::Raise(Data::Level, 5);            stores 5 unless a higher level is stored
//
// A key's registered default fixes how it is stored: bools as the ints 1 / 0, ints, floats and
// strings as themselves, vectors and colours as their text (core/type_cast.h); a key registered
// with another type (Quat) is neither written nor read: it keeps its default. Nothing is cached:
// every Set writes at once and every Get reads the store.
//
// Stored numbers are not trusted: every int and float is read through its key's range (Range),
// and a value outside it, or a float that is not finite, reads as the key's default. One
// warning names the key and the value, once per key and value for each data folder, however
// often it is read. The ranges:
//   Level          1 .. kMaxLevel (core/level_number.h)
//   LevelIdx       -1 .. kMaxLevel - 1 (an index of the designed levels, -1 for none drawn)
//   Coin, Diamond  0 .. 999,999,999 (the nine digits the settings panel takes)
//   PlayerSkinIdx  0 .. 999 (an index of a short list of skins)
//   Score, Best    0 .. the largest float (a score saturates there)
// Keys without a range (the bools, texts, vectors and keys registered later) read as stored.
// Set writes what it is given; the check is on the way back.
//
// Raise is for the figures the game itself only ever raises (the level reached, the best score,
// the coins won): it writes like Set unless the store already holds a higher value within the
// key's range, which another process may have written meanwhile. What the player sets (the
// settings panel, --level) goes through Set. A key without a range, or of another type than int
// or float, is written as Set writes it.
//
// Failures: Set on an unregistered key does nothing; a value of another type than the key's
// throws nb::CastError (nothing is written). Get on an unregistered key throws nb::NullError,
// with another T than the key's type nb::CastError; a stored vector or colour text that does not
// parse throws nb::FormatError and leaves the store as it is. A stored bool other than 1 reads
// false.
//
// Depends on: core/data.h, core/level_number.h, core/type_cast.h, platform/prefs.h,
// platform/data_dir.h, platform/log.h, platform/errors.h.
#pragma once

#include "core/data.h"

#include <optional>
#include <string>

namespace nb {

struct ExtensionData {
    static void Set(Data key, const Boxed& value);
    // A missing text (no name field in the scene) is stored as the empty string.
    static void Set(Data key, const char* text) { Set(key, Boxed(std::string(text ? text : ""))); }

    static void Raise(Data key, const Boxed& value);

    template <class T> static T Get(Data key) {
        if (!std::holds_alternative<T>(Default(key))) ThrowWrongType(key, BoxedTypeName(Boxed(T{})));
        return std::get<T>(Read(key));
    }

    // The value of `key` as stored (or its default), of the key's registered type.
    static Boxed Read(Data key);
    // The key's registered default (nb::NullError for an unregistered key).
    static const Boxed& Default(Data key);

    // The values a stored number of the key may take, both ends included; none: any.
    struct NumberRange {
        double min, max;
        bool Holds(double v) const { return v >= min && v <= max; } // false for NaN
    };
    static std::optional<NumberRange> Range(Data key);

  private:
    [[noreturn]] static void ThrowWrongType(Data key, const char* asked);
    template <class T> static T Checked(Data key, T stored, T fallback);
};

} // namespace nb
