// Event<Args...>: synchronous multicast events, the way components talk to each other.
//
//   Event<Object*, const GemMatchEventArgs&> OnAction;      // (sender, argument record)
//   Connection c = OnAction += [](Object*, const GemMatchEventArgs&) { ... };   // scoped
//   OnAction.Subscribe(this, &Player::Attack);              // permanent, by identity
//   OnAction.Unsubscribe(this, &Player::Attack);
//   OnAction(sender, args);                                 // raise
//
// - Handlers run in subscription order.
// - `+=` returns a Connection that unsubscribes when it is destroyed (so a member Connection
//   ends with its owner); `Keep()` turns it into a plain SubscriptionId for `-=` later.
// - `Subscribe(owner, &T::Method)` subscribes until `Unsubscribe(owner, &T::Method)` (which
//   removes the most recent matching subscription), `UnsubscribeAll(owner)` or `-= id`.
// - A handler subscribed with an owner that is a scene object or component (anything deriving
//   from Object) ends with its owner: once the owner is destroyed it is skipped and dropped.
// - Raising is safe while handlers subscribe or unsubscribe: a handler removed during a raise
//   does not run later in that raise; one added during a raise first runs in the next raise.
//   A handler may raise the same event again (re-entrant), and may destroy the event itself.
//
// Depends on: object.h (owner liveness).
#pragma once

#include "platform/object.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace nb {

// Identifies one subscription of one event; 0 is none.
struct SubscriptionId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(SubscriptionId, SubscriptionId) = default;
};

namespace detail {
// What a Connection needs of an event, whatever its argument types.
class EventCore {
  public:
    virtual ~EventCore() = default;
    virtual void Remove(SubscriptionId id) = 0;
    virtual bool Contains(SubscriptionId id) const = 0;
};
} // namespace detail

// A scoped subscription: unsubscribes when destroyed, unless kept. Safe to outlive its event.
class [[nodiscard]] Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> event, SubscriptionId id)
        : event_(std::move(event)), id_(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : event_(std::move(other.event_)), id_(std::exchange(other.id_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            event_ = std::move(other.event_);
            id_ = std::exchange(other.id_, {});
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto event = event_.lock()) event->Remove(id_);
        event_.reset();
        id_ = {};
    }
    // Stops the scope: the handler stays subscribed; the id still unsubscribes it later.
    SubscriptionId Keep() {
        event_.reset();
        return std::exchange(id_, {});
    }
    bool connected() const {
        auto event = event_.lock();
        return event && event->Contains(id_);
    }
    SubscriptionId id() const { return id_; }

  private:
    std::weak_ptr<detail::EventCore> event_;
    SubscriptionId id_;
};

template <class... Args> class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // An event belongs to its object: copies (e.g. of a cloned component) start with no handlers.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    // A moved-from event is empty but usable; connections follow the handlers.
    Event(Event&& other) : core_(std::exchange(other.core_, std::make_shared<Core>())) {}
    Event& operator=(Event&& other) {
        if (this != &other) core_ = std::exchange(other.core_, std::make_shared<Core>());
        return *this;
    }

    [[nodiscard]] Connection operator+=(Handler handler) {
        SubscriptionId id = core_->Add(std::move(handler), nullptr, {}, {});
        return Connection(core_, id);
    }
    void operator-=(SubscriptionId id) { core_->Remove(id); }

    // Member-function handler, removable by (owner, method) identity.
    template <class T, class M> SubscriptionId Subscribe(T* owner, void (M::*method)(Args...)) {
        return SubscribeMember(owner, method);
    }
    template <class T, class M> SubscriptionId Subscribe(T* owner, void (M::*method)(Args...) const) {
        return SubscribeMember(owner, method);
    }
    // Any callable tagged with an owner, so UnsubscribeAll(owner) removes it.
    template <class T> SubscriptionId Subscribe(T* owner, Handler handler) {
        return core_->Add(std::move(handler), owner, {}, LivenessOf(owner));
    }

    template <class T, class M> bool Unsubscribe(T* owner, void (M::*method)(Args...)) {
        return core_->RemoveLast(owner, MethodKey::Of(method));
    }
    template <class T, class M> bool Unsubscribe(T* owner, void (M::*method)(Args...) const) {
        return core_->RemoveLast(owner, MethodKey::Of(method));
    }
    void Unsubscribe(SubscriptionId id) { core_->Remove(id); }
    void UnsubscribeAll(const void* owner) { core_->RemoveOwner(owner); }
    void Clear() { core_->RemoveOwner(nullptr, true); }

    bool HasSubscribers() const { return core_->Count() > 0; }
    size_t SubscriberCount() const { return core_->Count(); }

    // Raises the event: every handler subscribed now, in order.
    void Invoke(Args... args) const {
        std::shared_ptr<Core> core = core_; // a handler may destroy this event
        core->Raise(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    // Identity of a member-function pointer: its bytes and its type.
    struct MethodKey {
        const std::type_info* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};

        template <class P> static MethodKey Of(P method) {
            static_assert(sizeof(P) <= sizeof(MethodKey::bytes), "member pointer larger than expected");
            MethodKey key;
            key.type = &typeid(P);
            std::memcpy(key.bytes, &method, sizeof(P));
            return key;
        }
        bool operator==(const MethodKey& o) const {
            return type && o.type && *type == *o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
        }
    };

    struct Slot {
        SubscriptionId id;
        Handler handler;
        const void* owner = nullptr;
        MethodKey method;
        ObjectId ownerId; // set when the owner is an Object: the handler ends with it
        bool alive = true;

        bool live() const { return alive && (!ownerId || Object::Resolve(ownerId)); }
    };

    class Core final : public detail::EventCore {
      public:
        SubscriptionId Add(Handler handler, const void* owner, MethodKey method, ObjectId ownerId) {
            auto slot = std::make_shared<Slot>();
            slot->id = SubscriptionId{++lastId_};
            slot->handler = std::move(handler);
            slot->owner = owner;
            slot->method = method;
            slot->ownerId = ownerId;
            slots_.push_back(slot);
            return slot->id;
        }
        void Remove(SubscriptionId id) override {
            for (auto& slot : slots_)
                if (slot->alive && slot->id == id) return Kill(*slot);
        }
        bool Contains(SubscriptionId id) const override {
            for (auto& slot : slots_)
                if (slot->alive && slot->id == id) return true;
            return false;
        }
        bool RemoveLast(const void* owner, const MethodKey& method) {
            for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
                Slot& slot = **it;
                if (slot.alive && slot.owner == owner && slot.method == method) {
                    Kill(slot);
                    return true;
                }
            }
            return false;
        }
        void RemoveOwner(const void* owner, bool everyone = false) {
            for (auto& slot : slots_)
                if (slot->alive && (everyone || slot->owner == owner)) Kill(*slot);
        }
        size_t Count() const {
            size_t n = 0;
            for (auto& slot : slots_)
                n += slot->live();
            return n;
        }

        void Raise(Args&... args) {
            ++raising_;
            struct Leave {
                Core* core;
                ~Leave() {
                    if (--core->raising_ == 0) core->Compact();
                }
            } leave{this};
            // Slots appended by a handler lie past `end` and wait for the next raise.
            const size_t end = slots_.size();
            for (size_t i = 0; i < end; ++i) {
                std::shared_ptr<Slot> slot = slots_[i];
                if (!slot->alive) continue;
                if (!slot->live()) {
                    Kill(*slot);
                    continue;
                }
                slot->handler(args...);
            }
        }

      private:
        void Kill(Slot& slot) {
            slot.alive = false;
            if (raising_ == 0) Compact();
        }
        // Dead slots leave the list only outside a raise, so a running raise keeps its indexes.
        void Compact() {
            std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
        }

        std::vector<std::shared_ptr<Slot>> slots_;
        uint64_t lastId_ = 0;
        int raising_ = 0;
    };

    template <class T> static ObjectId LivenessOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner ? static_cast<const Object*>(owner)->id() : ObjectId{};
        return {};
    }

    template <class T, class P> SubscriptionId SubscribeMember(T* owner, P method) {
        return core_->Add([owner, method](Args... args) { (owner->*method)(args...); }, owner,
                          MethodKey::Of(method), LivenessOf(owner));
    }

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

} // namespace nb
