// Ref<T>: a checked handle to a scene object or component (anything deriving from Object).
//
// A Ref holds the target's ObjectId (slot index + generation), so it is two words, cheap to
// copy, and reads empty as soon as the target is destroyed (at the end of the frame its
// Destroy was due, or at once with DestroyImmediate). Keep Refs, not raw pointers, in any
// field that outlives the current callback.
//
//   Ref<Bot> bot = go->GetComponent<Bot>();
//   if (bot) bot->Attack();           // the liveness test and the null test are one
//   bot->Attack();                    // throws nb::NullError when empty
//   Ref<Component> any = bot;         // to a base: implicit
//   Ref<Bot> again = any.As<Bot>();   // to a derived type: checked, empty when it is not one
//   bot.get()                         // T* or nullptr; do not keep it across frames
//
// Copying an object tree (Instantiate) remaps Refs that point inside the copied tree to the
// copies: that happens in Ref's copy constructor while the copy is being made.
//
// Depends on: object.h, errors.h.
#pragma once

#include "platform/object.h"

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace nb {

namespace detail {
// Set while Instantiate copies components; maps original ids to the copies' ids.
struct IdRemap {
    std::unordered_map<uint64_t, ObjectId> copies; // original id key -> copy id
};
extern const IdRemap* g_activeRemap;
ObjectId RemapId(ObjectId id);
[[noreturn]] void ThrowEmptyRef(const std::type_info& type);

inline ObjectId CopyId(ObjectId id) { return g_activeRemap ? RemapId(id) : id; }
} // namespace detail

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(const Ref& other) : id_(detail::CopyId(other.id_)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(detail::CopyId(other.id())) {}

    Ref& operator=(const Ref& other) {
        id_ = detail::CopyId(other.id_);
        return *this;
    }

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    explicit operator bool() const { return Object::Resolve(id_) != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) detail::ThrowEmptyRef(typeid(T));
        return *target;
    }

    // The same target seen as U: empty when it is missing or not a U.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    ObjectId id_;
};

} // namespace nb
