/*
 * Keeps one process-wide table from a dynamic type to its named fields and methods, and searches
 * it by name for a given object. Ensure builds an entry once by running the type's fill function,
 * which adds members through NewField and NewMethod. Lookups through an object never register its
 * type, so Ensure has to come first.
 */
#include "platform/reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace nb {

namespace {
// The map holds pointers so that a TypeInfo keeps its address when the table grows; callers keep
// references to it.
std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>>& Registry() {
    static std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> registry;
    return registry;
}

std::string ReadableName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc; on failure it is null, which free accepts.
    std::free(demangled);
    // Messages read better with the bare class name.
    if (name.find('<') == std::string::npos) {
        // "nb::Bot" becomes "Bot". Template names stay whole, because the last "::" may lie inside
        // their arguments.
        size_t colons = name.rfind("::");
        if (colons != std::string::npos) name.erase(0, colons + 2);
    }
    return name;
}
} // namespace

const char* BoxedTypeName(size_t index) {
    // The order must follow Boxed's alternatives; the assertion below checks only the count.
    static const char* const names[] = {"bool", "int",  "float", "string", "Vec2", "Vec3",
                                        "Vec4", "Int2", "Int3",  "Quat",   "Color"};
    static_assert(std::size(names) == std::variant_size_v<Boxed>);
    return index < std::size(names) ? names[index] : "?";
}

void FieldInfo::Set(Object& target, const Boxed& value) const {
    // The match is exact, with no conversion: an int for a float field throws. Enum fields carry
    // the index of int.
    if (value.index() != boxedIndex)
        throw CastError("field " + ownerType + "." + name + " holds a " + BoxedTypeName(boxedIndex) +
                        "; it cannot take a " + BoxedTypeName(value) + " (box a " +
                        BoxedTypeName(boxedIndex) + ")");
    set_(target, value);
}

// The first match wins, so a base list filled first hides a later field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

// The reference lasts only until the next field is added, since the vector may move; AddField sets
// the accessors at once.
FieldInfo& TypeInfo::NewField(std::string fieldName, size_t boxedIndex, bool isStatic) {
    FieldInfo& f = fields.emplace_back();
    f.name = std::move(fieldName);
    // Fields listed through a base also get the name of the type being filled.
    f.ownerType = name;
    f.boxedIndex = boxedIndex;
    f.isStatic = isStatic;
    return f;
}

MethodInfo& TypeInfo::NewMethod(std::string methodName) {
    MethodInfo& m = methods.emplace_back();
    m.name = std::move(methodName);
    return m;
}

const TypeInfo* Reflection::Find(std::type_index type) {
    auto found = Registry().find(type);
    return found == Registry().end() ? nullptr : found->second.get();
}

// The slot is set only after fill returns, so if fill throws, Find still gives null and a later
// call tries again.
const TypeInfo& Reflection::Ensure(std::type_index type, void (*fill)(TypeInfo&)) {
    auto& slot = Registry()[type];
    if (!slot) {
        auto info = std::make_unique<TypeInfo>();
        // The name must be set before fill, because NewField copies it into each field.
        info->name = ReadableName(type);
        fill(*info);
        slot = std::move(info);
    }
    return *slot;
}

// Null means either an unregistered type or an unknown name; RequireField turns both into the same
// UsageError.
const FieldInfo* Reflection::FindField(const Object& target, std::string_view name) {
    const TypeInfo* type = Of(target);
    return type ? type->FindField(name) : nullptr;
}

const MethodInfo* Reflection::FindMethod(const Object& target, std::string_view name) {
    const TypeInfo* type = Of(target);
    return type ? type->FindMethod(name) : nullptr;
}

namespace {
const FieldInfo& RequireField(const Object& target, std::string_view name) {
    if (const FieldInfo* field = Reflection::FindField(target, name)) return *field;
    throw UsageError("no field \"" + std::string(name) + "\" on " + ReadableName(typeid(target)) +
                     "; list it with NB_FIELD in the type's NB_REFLECT");
}
} // namespace

Boxed Reflection::GetField(const Object& target, std::string_view name) {
    return RequireField(target, name).Get(target);
}

void Reflection::SetField(Object& target, std::string_view name, const Boxed& value) {
    RequireField(target, name).Set(target, value);
}

} // namespace nb
