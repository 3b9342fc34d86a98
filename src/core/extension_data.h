// ExtensionData: the typed layer over the preferences store for the persisted keys (core/data.h).
//
//   ExtensionData::Set(Data::Score, 12.5f);          stores the float 12.5 under "Score"
//   ExtensionData::Get<int>(Data::Level)             the stored level, or 1 when none is stored
//
// A key's registered default fixes how it is stored: bools as the ints 1 / 0, ints, floats and
// strings as themselves, vectors and colours as their text (core/type_cast.h); a key registered
// with another type (Quat) is neither written nor read: it keeps its default. Nothing is cached:
// every Set writes at once and every Get reads the store.
//
// Failures: Set on an unregistered key does nothing; a value of another type than the key's
// throws nb::CastError (nothing is written). Get on an unregistered key throws nb::NullError,
// with another T than the key's type nb::CastError; a stored vector or colour text that does not
// parse throws nb::FormatError and leaves the store as it is. A stored bool other than 1 reads
// false.
//
// Depends on: core/data.h, core/type_cast.h, platform/prefs.h, platform/errors.h.
#pragma once

#include "core/data.h"

#include <string>

namespace nb {

struct ExtensionData {
    static void Set(Data key, const Boxed& value);
    // A missing text (no name field in the scene) is stored as the empty string.
    static void Set(Data key, const char* text) { Set(key, Boxed(std::string(text ? text : ""))); }

    template <class T> static T Get(Data key) {
        if (!std::holds_alternative<T>(Default(key))) ThrowWrongType(key, BoxedTypeName(Boxed(T{})));
        return std::get<T>(Read(key));
    }

    // The value of `key` as stored (or its default), of the key's registered type.
    static Boxed Read(Data key);
    // The key's registered default (nb::NullError for an unregistered key).
    static const Boxed& Default(Data key);

  private:
    [[noreturn]] static void ThrowWrongType(Data key, const char* asked);
};

} // namespace nb
