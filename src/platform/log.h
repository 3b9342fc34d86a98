// The application log: every message has a kind, a text and the stack trace of the call that
// wrote it. Subscribers receive every message (the on-screen diagnostics listen for errors);
// every message is also echoed to stderr unless a test switches that off.
//
//   Log::Info("loaded");                       kind Log
//   Log::Warning("no template");  Log::Error("store damaged");
//   try { ... } catch (const std::exception& e) { Log::Exception(e); }
//   LogToken t = Log::Subscribe([](const LogMessage& m) { ... });  ...  Log::Unsubscribe(t);
//   ScopedLogSubscription s(handler);          unsubscribes when it goes out of scope
//
// Handlers run synchronously, in subscription order, on the thread that logged. A handler may
// subscribe or unsubscribe; one that has been unsubscribed is not called again, even for the
// message being delivered. Messages written from inside a handler are echoed but not delivered
// to the handlers again, so a handler that logs cannot recurse without end.
//
// Depends on: the standard library and glibc's backtrace for stack traces.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace nb {

enum class LogKind { Log, Warning, Error, Exception, Assert };

// "Log", "Warning", "Error", "Exception", "Assert".
const char* LogKindName(LogKind kind);

struct LogMessage {
    LogKind kind = LogKind::Log;
    std::string text;
    std::string stackTrace; // one frame per line, innermost first; the logging code itself left out
};

// Identifies one subscription; the zero token subscribes nothing.
struct LogToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Log {
  public:
    using Handler = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Assert(std::string_view text);
    // Text: the exception's dynamic type, ": ", its what().
    static void Exception(const std::exception& error);
    static void Write(LogKind kind, std::string_view text);

    [[nodiscard]] static LogToken Subscribe(Handler handler);
    static void Unsubscribe(LogToken token); // unknown or zero tokens are ignored

    // Echo to stderr (on by default).
    static void SetEchoToStderr(bool on);
    static bool EchoToStderr();

    // The calling thread's stack, innermost first, one "function (module)" per line: the log's
    // own frames are left out, then `skipFrames` more. Only functions with external linkage
    // have names; others show as module+offset.
    static std::string StackTrace(int skipFrames = 0);
};

// A subscription that ends with its scope; movable, not copyable.
class ScopedLogSubscription {
  public:
    ScopedLogSubscription() = default;
    explicit ScopedLogSubscription(Log::Handler handler) : token_(Log::Subscribe(std::move(handler))) {}
    ScopedLogSubscription(ScopedLogSubscription&& other) noexcept : token_(other.token_) {
        other.token_ = {};
    }
    ScopedLogSubscription& operator=(ScopedLogSubscription&& other) noexcept;
    ScopedLogSubscription(const ScopedLogSubscription&) = delete;
    ScopedLogSubscription& operator=(const ScopedLogSubscription&) = delete;
    ~ScopedLogSubscription() { Reset(); }

    void Reset();

  private:
    LogToken token_;
};

} // namespace nb
