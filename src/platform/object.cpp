/*
 * Hands out and recycles the slots that give objects their identity. Constructing an Object takes
 * a claimed id if one is pending, otherwise a slot from the free list or a new one at the end of
 * the table. Destroying it empties the slot and moves its generation on. The table, free list,
 * live count and pending claim are plain globals without a lock.
 */
#include "platform/object.h"

#include "platform/errors.h"
#include "platform/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

namespace nb {

namespace detail {
std::vector<ObjectSlot> g_objectSlots(1); // slot 0 stays empty: index 0 is the null id
const IdRemap* g_activeRemap = nullptr;

// Needs an active remap, as the pointer is not checked; ids without a copy come back unchanged.
ObjectId RemapId(ObjectId id) {
    auto found = g_activeRemap->copies.find(id.key());
    return found == g_activeRemap->copies.end() ? id : found->second;
}

void ThrowEmptyRef(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    throw NullError("Ref<" + name +
                    "> is empty: its target was destroyed or never set; test it with "
                    "`if (ref)` before use");
}
} // namespace detail

namespace {
std::vector<uint32_t> g_freeSlots;
size_t g_liveCount = 0;
ObjectId g_claimedId;

ObjectId TakeSlot() {
    uint32_t index;
    if (!g_freeSlots.empty()) {
        index = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        index = uint32_t(detail::g_objectSlots.size());
        detail::g_objectSlots.push_back({});
    }
    return {index, detail::g_objectSlots[index].generation};
}

void FreeSlot(ObjectId id) {
    detail::ObjectSlot& slot = detail::g_objectSlots[id.index];
    slot.object = nullptr;
    // Ids handed out earlier stop matching here. After 4294967295 the counter wraps to 0 and is
    // set to 1, so a live slot never has the generation of a default ObjectId.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    g_freeSlots.push_back(id.index);
}

ObjectId Register(Object* object) {
    ObjectId id = g_claimedId ? g_claimedId : TakeSlot();
    // A claim serves one object only; left set, it would give the next object the same slot.
    g_claimedId = {};
    detail::g_objectSlots[id.index].object = object;
    ++g_liveCount;
    return id;
}
} // namespace

Object::Object() : id_(Register(this)) {}

// The source's id is ignored on purpose, so two objects never share a slot.
Object::Object(const Object&) : id_(Register(this)) {}

// Runs after the derived destructors, so the id still resolves while they work.
Object::~Object() {
    FreeSlot(id_);
    --g_liveCount;
}

size_t Object::LiveCount() { return g_liveCount; }

ObjectId IdReservation::Reserve() { return TakeSlot(); }

void IdReservation::ClaimNext(ObjectId reserved) {
    if (g_claimedId)
        throw UsageError("IdReservation::ClaimNext: the previous claim was not used; construct "
                         "one Object per claim");
    g_claimedId = reserved;
}

void IdReservation::Release(ObjectId reserved) {
    // A pending claim on this id must go first, or the next object would take a slot that is also
    // on the free list.
    if (g_claimedId == reserved) g_claimedId = {};
    FreeSlot(reserved);
}

} // namespace nb
