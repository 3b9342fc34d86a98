/*
 * Exercises an event through what its handlers write to a log or counter. Handlers are subscribed
 * as an owner with a method, an owner with a lambda, or a lambda alone, and run in the order of
 * subscription. A lambda added with += lives as long as the returned connection unless Keep
 * releases it. The later tests change or destroy the event while it is being raised.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb {
namespace {

struct Args {
    int value = 0;
};

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent(void*, const Args& a) { log->push_back(name + std::to_string(a.value)); }
    void OnConst(void*, const Args&) const { log->push_back(name + "c"); }
};

using TestEvent = Event<void*, const Args&>;

TEST(Event, HandlersRunInSubscriptionOrder) {
    std::vector<std::string> log;
    TestEvent ev;
    Listener a{&log, "a"}, b{&log, "b"};
    ev.Subscribe(&b, &Listener::OnEvent);
    // The connection has to be held in a variable; dropped at once, it would take the handler with
    // it.
    auto c = ev += [&](void*, const Args& x) { log.push_back("l" + std::to_string(x.value)); };
    ev.Subscribe(&a, &Listener::OnEvent);
    ev.Subscribe(&a, &Listener::OnConst);
    EXPECT_TRUE(ev.HasSubscribers());
    ev(nullptr, Args{7});
    EXPECT_EQ(log, (std::vector<std::string>{"b7", "l7", "a7", "ac"}));
}

TEST(Event, UnsubscribeByIdentityTokenAndOwner) {
    std::vector<std::string> log;
    TestEvent ev;
    Listener a{&log, "a"}, b{&log, "b"};
    ev.Subscribe(&a, &Listener::OnEvent);
    ev.Subscribe(&b, &Listener::OnEvent);
    ev.Subscribe(&a, &Listener::OnConst);

    // Same method, other owner; same owner, other method: neither matches.
    EXPECT_TRUE(ev.Unsubscribe(&a, &Listener::OnEvent));
    EXPECT_FALSE(ev.Unsubscribe(&a, &Listener::OnEvent));
    ev(nullptr, Args{1});
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "ac"}));

    // Removes what is left under this owner, here the const method.
    ev.UnsubscribeAll(&a);
    // Keep trades the connection for an id, so the handler outlasts the temporary and is removed
    // by that id later.
    SubscriptionId kept = (ev += [&](void*, const Args&) { log.push_back("kept"); }).Keep();
    {
        auto scoped = ev += [&](void*, const Args&) { log.push_back("scoped"); };
    }
    log.clear();
    ev(nullptr, Args{2});
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "kept"}));

    ev -= kept;
    ev.Unsubscribe(&b, &Listener::OnEvent);
    EXPECT_FALSE(ev.HasSubscribers());
}

TEST(Event, RemovalAndAdditionDuringARaise) {
    std::vector<std::string> log;
    Event<> ev;
    Connection second, added;
    auto first = ev += [&] {
        log.push_back("first");
        second.Disconnect(); // not yet reached: must not run
        // Added while the raise is running, so it first runs in the next one.
        added = ev += [&] { log.push_back("added"); };
    };
    second = ev += [&] { log.push_back("second"); };
    auto third = ev += [&] {
        log.push_back("third");
        first.Disconnect(); // already ran: only later raises lose it
    };
    ev();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    ev();
    EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
}

TEST(Event, ReentrantRaiseAndSelfDestruction) {
    Event<int> ev;
    std::vector<int> seen;
    auto c = ev += [&](int depth) {
        seen.push_back(depth);
        if (depth < 2) ev(depth + 1);
    };
    auto d = ev += [&](int depth) { seen.push_back(10 + depth); };
    ev(0);
    // The first handler raises again before the second has had its turn, so the second runs from
    // the innermost raise outwards: 12, 11, 10.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 12, 11, 10}));

    // A handler that destroys the event it runs in, and a connection outliving its event.
    auto owned = std::make_unique<Event<>>();
    bool after = false;
    Connection outlives = *owned += [&] { owned.reset(); };
    outlives.Keep();
    Connection late = *owned += [&] { after = true; };
    (*owned)();
    EXPECT_EQ(owned, nullptr);
    // The raise under way still reaches the remaining handler after the event is gone.
    EXPECT_TRUE(after);
    EXPECT_FALSE(late.connected());
    late.Disconnect();
}

TEST(Event, CopiesStartEmptyAndMovesCarryHandlers) {
    int calls = 0;
    Event<> a;
    auto c = a += [&] { ++calls; };
    Event<> copy(a);
    EXPECT_FALSE(copy.HasSubscribers());
    Event<> moved(std::move(a));
    moved();
    // The moved-from event has no handlers left, so the count stays at 1.
    a();
    EXPECT_EQ(calls, 1);
    // The connection follows its handler into the new event.
    EXPECT_TRUE(c.connected());
}

struct Owner : Object {
    int* calls = nullptr;
    void Hit() { ++*calls; }
};

TEST(Event, HandlersEndWithTheirOwnerObject) {
    Event<> ev;
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    owner->calls = &calls;
    ev.Subscribe(owner.get(), &Owner::Hit);
    ev.Subscribe(owner.get(), [&] { ++calls; });
    ev();
    EXPECT_EQ(calls, 2);
    // No unsubscribe is needed: the end of the owner drops both the method and the lambda tied to
    // it.
    owner.reset();
    EXPECT_FALSE(ev.HasSubscribers());
    ev();
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace nb
