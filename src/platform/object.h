// Object: the identity every scene object and component carries, and the slot table behind
// the checked handles (ref.h).
//
// Each Object takes a slot in one process-wide table when it is constructed and frees it when
// it is destroyed; the slot's generation counter moves on, so an ObjectId kept from before
// resolves to nothing afterwards. That is what lets Ref<T> read empty once its target is gone.
// A copy of an Object is a new object with its own id (identity is never copied or assigned).
//
//   ObjectId id = obj->id();
//   Object* again = Object::Resolve(id);   // nullptr once obj was destroyed
//
// Depends on: the standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nb {

struct ObjectId {
    uint32_t index = 0; // 0 is the null id
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
    uint64_t key() const { return (uint64_t(index) << 32) | generation; }
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
extern std::vector<ObjectSlot> g_objectSlots;
} // namespace detail

class Object {
  public:
    virtual ~Object();

    ObjectId id() const { return id_; }

    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= detail::g_objectSlots.size()) return nullptr;
        const detail::ObjectSlot& slot = detail::g_objectSlots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    // Number of objects alive in the process (tests use it to spot leaks).
    static size_t LiveCount();

  protected:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

  private:
    friend class IdReservation;
    ObjectId id_;
};

// Takes a slot before the object exists, so that handles can be pointed at an object that is
// about to be created (copying a tree remaps handles to copies made later in the same pass).
// The next Object constructed while `Claim` is pending takes the reserved id.
class IdReservation {
  public:
    static ObjectId Reserve();
    static void ClaimNext(ObjectId reserved); // the next constructed Object gets this id
    static void Release(ObjectId reserved);   // gives back a reserved id that was not used
};

} // namespace nb
