// Reflection: named fields and named no-argument methods per component type.
//
// List the names once, inside the class (private members are fine):
//
//   class GameController : public MB {
//     public:
//       float gameTime = 120;
//       static int Level;
//       void ShowAf();
//     private:
//       FollowType followType = FollowType::Hud;   // enums box as int
//       NB_REFLECT(GameController, NB_BASE(MB) NB_FIELD(gameTime) NB_FIELD(followType)
//                  NB_STATIC_FIELD(Level) NB_METHOD(ShowAf))
//   };
//
// A type is registered when the first component of it is added (SceneObject::AddComponent) or
// when Reflection::Of<T>() is called. A type without its own NB_REFLECT uses its base's list.
// Items: NB_FIELD(member), NB_STATIC_FIELD(member), NB_METHOD(member), NB_BASE(BaseType).
//
// Reading and writing go through Boxed, a variant of the value types:
//   const FieldInfo* f = Reflection::FindField(*component, "gameTime");  // nullptr: no field
//   Boxed v = f->Get(*component);
//   f->Set(*component, Boxed{150.0f});        // nb::CastError for a value of another type
//   Reflection::SetField(*component, "gameTime", 150.0f);   // nb::UsageError when missing
//   Reflection::FindMethod(*component, "ShowAf")->Call(*component);
//
// Depends on: object.h, values.h, errors.h.
#pragma once

#include "platform/errors.h"
#include "platform/object.h"
#include "platform/values.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace nb {

using Boxed = std::variant<bool, int, float, std::string, Vec2, Vec3, Vec4, Int2, Int3, Quat, Color>;

// "bool", "int", "float", "string", "Vec2", ... for messages.
const char* BoxedTypeName(size_t index);
inline const char* BoxedTypeName(const Boxed& value) { return BoxedTypeName(value.index()); }

namespace detail {
template <class M, size_t I = 0> constexpr size_t BoxedIndexOf() {
    if constexpr (I == std::variant_size_v<Boxed>) {
        return I;
    } else if constexpr (std::is_same_v<M, std::variant_alternative_t<I, Boxed>>) {
        return I;
    } else {
        return BoxedIndexOf<M, I + 1>();
    }
}
// Enums box as int; everything else must be one of the variant's types.
template <class M> constexpr size_t BoxedIndexFor() {
    if constexpr (std::is_enum_v<M>) {
        return BoxedIndexOf<int>();
    } else {
        constexpr size_t index = BoxedIndexOf<M>();
        static_assert(index < std::variant_size_v<Boxed>,
                      "reflected fields must be bool, int, float, std::string, Vec2/3/4, Int2/3, Quat, "
                      "Color or an enum; add the type to nb::Boxed if the game needs it");
        return index;
    }
}
template <class M> Boxed Box(const M& value) {
    if constexpr (std::is_enum_v<M>)
        return Boxed{int(value)};
    else
        return Boxed{value};
}
template <class M> M Unbox(const Boxed& value) {
    if constexpr (std::is_enum_v<M>)
        return M(std::get<int>(value));
    else
        return std::get<M>(value);
}
} // namespace detail

class FieldInfo {
  public:
    std::string name;
    std::string ownerType;
    size_t boxedIndex = 0; // index of the held type in Boxed
    bool isStatic = false;

    Boxed Get(const Object& target) const { return get_(target); }
    void Set(Object& target, const Boxed& value) const; // nb::CastError on a type mismatch

  private:
    friend class TypeInfo;
    std::function<Boxed(const Object&)> get_;
    std::function<void(Object&, const Boxed&)> set_;
};

class MethodInfo {
  public:
    std::string name;
    void Call(Object& target) const { call_(target); }

  private:
    friend class TypeInfo;
    std::function<void(Object&)> call_;
};

class TypeInfo {
  public:
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;

    template <class C, class M> void AddField(std::string fieldName, M C::*member) {
        FieldInfo& f = NewField(std::move(fieldName), detail::BoxedIndexFor<M>(), false);
        f.get_ = [member](const Object& o) { return detail::Box(static_cast<const C&>(o).*member); };
        f.set_ = [member](Object& o, const Boxed& v) { static_cast<C&>(o).*member = detail::Unbox<M>(v); };
    }
    template <class M> void AddStaticField(std::string fieldName, M* member) {
        FieldInfo& f = NewField(std::move(fieldName), detail::BoxedIndexFor<M>(), true);
        f.get_ = [member](const Object&) { return detail::Box(*member); };
        f.set_ = [member](Object&, const Boxed& v) { *member = detail::Unbox<M>(v); };
    }
    template <class C> void AddMethod(std::string methodName, void (C::*method)()) {
        MethodInfo& m = NewMethod(std::move(methodName));
        m.call_ = [method](Object& o) { (static_cast<C&>(o).*method)(); };
    }

  private:
    FieldInfo& NewField(std::string fieldName, size_t boxedIndex, bool isStatic);
    MethodInfo& NewMethod(std::string methodName);
};

// Reaches the private NbReflectFill that NB_REFLECT declares.
struct ReflectAccess {
    template <class T> static constexpr bool has = requires(TypeInfo& info) { T::NbReflectFill(info); };
    template <class T> static void Fill(TypeInfo& info) { T::NbReflectFill(info); }
};

struct Reflection {
    // The registered type of this dynamic type, or nullptr.
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Object& target) { return Find(typeid(target)); }
    template <class T> static const TypeInfo& Of() {
        static_assert(ReflectAccess::has<T>, "Reflection::Of<T>: T needs NB_REFLECT(T, ...)");
        return Ensure(typeid(T), &ReflectAccess::Fill<T>);
    }
    static const TypeInfo& Ensure(std::type_index type, void (*fill)(TypeInfo&));

    static const FieldInfo* FindField(const Object& target, std::string_view name);
    static const MethodInfo* FindMethod(const Object& target, std::string_view name);
    // nb::UsageError when the field is missing, nb::CastError on a type mismatch.
    static Boxed GetField(const Object& target, std::string_view name);
    static void SetField(Object& target, std::string_view name, const Boxed& value);
};

} // namespace nb

#define NB_REFLECT(Type, ...)                                                                                \
    friend struct ::nb::ReflectAccess;                                                                       \
    static void NbReflectFill(::nb::TypeInfo& nb_info) {                                                     \
        using NbSelf = Type;                                                                                 \
        __VA_ARGS__                                                                                          \
    }
#define NB_FIELD(member) nb_info.AddField<NbSelf>(#member, &NbSelf::member);
#define NB_STATIC_FIELD(member) nb_info.AddStaticField(#member, &NbSelf::member);
#define NB_METHOD(member) nb_info.AddMethod<NbSelf>(#member, &NbSelf::member);
#define NB_BASE(BaseType) ::nb::ReflectAccess::Fill<BaseType>(nb_info);
