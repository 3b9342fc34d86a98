/*
 * Follows messages from the Log calls to the subscribers, with their kind, text and stack trace,
 * and to stderr. The fixture turns the echo off and records each delivered message, so the tests
 * compare that record with the counts of handlers they add themselves. Subscriptions are global,
 * so a handler that captures locals has to be removed before its test returns, by token or by
 * scope.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace nb {

// External linkage so the trace can name it; the counter after the call keeps it off a tail call.
int logHelperCalls = 0;
// Inlining would merge this function into its caller and take away the frame the trace is expected
// to start with.
[[gnu::noinline]] void LogHelperWritesAnError() {
    Log::Error("from a named function");
    ++logHelperCalls;
}

namespace {

// Keeps the test output clean and collects what subscribers receive.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }

    std::vector<LogMessage> received;
    // Declared after the vector on purpose: members are destroyed in reverse order, so the
    // subscription ends before the vector it writes to is gone.
    ScopedLogSubscription recorder{[this](const LogMessage& m) { received.push_back(m); }};
};

TEST_F(LogTest, EveryKindReachesSubscribersWithItsText) {
    Log::Info("a");
    Log::Warning("b");
    Log::Error("c");
    Log::Assert("d");
    Log::Exception(std::out_of_range("e"));

    struct Expected {
        LogKind kind;
        const char* text;
        const char* name;
    };
    const Expected expected[] = {
        {LogKind::Log, "a", "Log"},
        {LogKind::Warning, "b", "Warning"},
        {LogKind::Error, "c", "Error"},
        {LogKind::Assert, "d", "Assert"},
        {LogKind::Exception, "std::out_of_range: e", "Exception"},
    };
    ASSERT_EQ(received.size(), std::size(expected));
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].kind, expected[i].kind);
        EXPECT_EQ(received[i].text, expected[i].text);
        EXPECT_STREQ(LogKindName(received[i].kind), expected[i].name);
    }
}

TEST_F(LogTest, StackTraceStartsAtTheCallerNotInsideTheLog) {
    LogHelperWritesAnError();
    ASSERT_EQ(received.size(), 1u);
    const std::string& trace = received[0].stackTrace;
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(trace.rfind("nb::LogHelperWritesAnError()", 0), 0u) << trace;
    EXPECT_EQ(trace.find("nb::Log::"), std::string::npos) << trace;

    // Two traces taken in one function share every frame below it, however the build inlines:
    // skipping one frame leaves out exactly the caller's.
    const std::string whole = Log::StackTrace();
    // Both traces must be taken in this same function. The first line of the unskipped one is this
    // function's own frame, so cutting it off at the first newline has to leave the skipped trace.
    const std::string skipped = Log::StackTrace(1);
    ASSERT_NE(whole.find('\n'), std::string::npos) << whole;
    EXPECT_EQ(whole.substr(whole.find('\n') + 1), skipped);
    EXPECT_EQ(whole.find("nb::Log::"), std::string::npos) << whole;
}

TEST_F(LogTest, UnsubscribedHandlersStopReceiving) {
    int calls = 0;
    LogToken token = Log::Subscribe([&](const LogMessage&) { ++calls; });
    Log::Info("one");
    Log::Unsubscribe(token);
    Log::Unsubscribe(token); // a second time is harmless
    Log::Info("two");
    {
        ScopedLogSubscription scoped([&](const LogMessage&) { ++calls; });
        Log::Info("three");
    }
    Log::Info("four");
    // "one" and "three" were counted; "two" came after Unsubscribe and "four" after the scope
    // closed. The fixture's recorder heard all four.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(received.size(), 4u);
}

TEST_F(LogTest, HandlerUnsubscribedDuringDeliveryIsNotCalledForThatMessage) {
    LogToken second;
    int secondCalls = 0;
    // Captures the token by reference because it is only filled in by the next Subscribe. The test
    // depends on this handler running before the second one.
    LogToken first = Log::Subscribe([&](const LogMessage&) { Log::Unsubscribe(second); });
    second = Log::Subscribe([&](const LogMessage&) { ++secondCalls; });
    Log::Info("x");
    // This handler refers to a local token, so it must not outlive the test. The second one has
    // already been removed during delivery.
    Log::Unsubscribe(first);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(LogTest, HandlerThatLogsDoesNotRecurse) {
    int calls = 0;
    ScopedLogSubscription noisy([&](const LogMessage&) {
        ++calls;
        Log::Warning("logged by a handler");
    });
    Log::Info("x");
    EXPECT_EQ(calls, 1);
    // The warning written inside the handler reaches no subscriber at all, the recorder included,
    // so only "x" arrives.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, "x");
}

TEST_F(LogTest, EchoesToStderrOnlyWhenSwitchedOn) {
    Log::SetEchoToStderr(true);
    ::testing::internal::CaptureStderr();
    Log::Warning("visible");
    Log::SetEchoToStderr(false);
    Log::Warning("hidden");
    // An echoed line is the kind's name, a colon, the text and a newline. Reading the capture also
    // ends it.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Warning: visible\n");
}

} // namespace
} // namespace nb
