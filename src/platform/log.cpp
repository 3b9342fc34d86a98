/*
 * Builds a message with its stack trace, echoes it, then hands it to the subscribers held in one
 * process-wide registry. Write is the path that every kind of message takes. The registry's mutex
 * guards the subscriber list and the id counter but is not held while handlers run; delivery works
 * on a snapshot, and a per-thread flag stops nested delivery.
 */
#include "platform/log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace nb {
namespace {

struct Subscriber {
    std::uint64_t id;
    Log::Handler handler;
    // Atomic because delivery reads it without the registry's mutex, while Unsubscribe may clear
    // it from another thread.
    std::atomic<bool> active{true};
};

struct LogRegistry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Subscriber>> subscribers;
    std::uint64_t nextId = 1;
    std::atomic<bool> echo{true};
};

// Built on first use, so code that logs during static initialization finds a constructed registry.
LogRegistry& registry() {
    static LogRegistry instance;
    return instance;
}

thread_local bool tDelivering = false;

// The demangler returns a malloc'd buffer, hence the free deleter. A name it cannot decode is
// returned unchanged.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// One line of backtrace_symbols output, "path(mangled+0x1f) [0xaddr]", as
// "function (module)"; frames without a symbol keep "module+offset".
std::string DescribeFrame(const char* raw) {
    std::string_view line(raw);
    const std::size_t open = line.find('(');
    const std::size_t plus = line.find('+', open);
    const std::size_t close = line.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::string(line);
    std::string_view path = line.substr(0, open);
    if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // The name ends at the plus sign, or at the bracket when there is no offset. So
    // "bin/game(_Z4Loadv+0x1f)" gives "Load() (game)", and "bin/game(+0x1f)" has an empty name and
    // gives "game+0x1f".
    const std::size_t nameEnd = plus != std::string_view::npos && plus < close ? plus : close;
    const std::string mangled(line.substr(open + 1, nameEnd - open - 1));
    if (mangled.empty()) return std::string(path) + std::string(line.substr(nameEnd, close - nameEnd));
    return Demangle(mangled.c_str()) + " (" + std::string(path) + ")";
}

// A prefix test on the demangled name; the trailing colons keep free functions such as
// nb::LogKindName from matching.
bool IsLogFrame(const std::string& frame) { return frame.rfind("nb::Log::", 0) == 0; }

void Echo(const LogMessage& message) {
    if (!registry().echo.load()) return;
    if (message.kind == LogKind::Log) {
        std::fprintf(stderr, "%s\n", message.text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", LogKindName(message.kind), message.text.c_str());
    }
}

} // namespace

const char* LogKindName(LogKind kind) {
    switch (kind) {
    case LogKind::Log:
        return "Log";
    case LogKind::Warning:
        return "Warning";
    case LogKind::Error:
        return "Error";
    case LogKind::Exception:
        return "Exception";
    case LogKind::Assert:
        return "Assert";
    }
    return "Log";
}

void Log::Info(std::string_view text) { Write(LogKind::Log, text); }
void Log::Warning(std::string_view text) { Write(LogKind::Warning, text); }
void Log::Error(std::string_view text) { Write(LogKind::Error, text); }
void Log::Assert(std::string_view text) { Write(LogKind::Assert, text); }

void Log::Exception(const std::exception& error) {
    // For a std::runtime_error holding "disk full" the text is "std::runtime_error: disk full".
    Write(LogKind::Exception, Demangle(typeid(error).name()) + ": " + error.what());
}

void Log::Write(LogKind kind, std::string_view text) {
    LogMessage message{kind, std::string(text), StackTrace()};
    Echo(message);
    // Set when a handler on this thread is logging: the message has been echoed and goes no
    // further.
    if (tDelivering) return;

    std::vector<std::shared_ptr<Subscriber>> snapshot;
    {
        // Copying under the lock and calling outside it lets a handler subscribe or unsubscribe
        // without deadlocking on the non-recursive mutex. The shared pointers keep a handler alive
        // even if it removes itself while running, and one added during delivery first sees the
        // next message.
        std::lock_guard lock(registry().mutex);
        snapshot = registry().subscribers;
    }
    tDelivering = true;
    try {
        for (const auto& subscriber : snapshot) {
            if (subscriber->active.load()) subscriber->handler(message);
        }
    } catch (...) {
        // Without this reset a throwing handler would leave its thread undelivered from then on.
        // The exception reaches whoever logged, and later subscribers miss this message.
        tDelivering = false;
        throw;
    }
    tDelivering = false;
}

LogToken Log::Subscribe(Handler handler) {
    if (!handler) return {};
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    auto subscriber = std::make_shared<Subscriber>();
    // Ids start at 1 and are not reused, so zero stays free to mean no subscription and an old
    // token cannot remove a newer subscriber.
    subscriber->id = reg.nextId++;
    subscriber->handler = std::move(handler);
    reg.subscribers.push_back(subscriber);
    return {subscriber->id};
}

void Log::Unsubscribe(LogToken token) {
    if (!token) return;
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    for (auto it = reg.subscribers.begin(); it != reg.subscribers.end(); ++it) {
        // Clearing the flag matters besides erasing, because a snapshot being delivered may still
        // hold this subscriber.
        if ((*it)->id == token.id) {
            (*it)->active = false;
            reg.subscribers.erase(it);
            return;
        }
    }
}

void Log::SetEchoToStderr(bool on) { registry().echo = on; }
bool Log::EchoToStderr() { return registry().echo.load(); }

std::string Log::StackTrace(int skipFrames) {
    constexpr int kMaxFrames = 64;
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    // The strings live in the same block as the pointer array, so a single free releases both.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(addresses, count), &std::free);
    if (!symbols) return {};

    std::vector<std::string> frames;
    frames.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        frames.push_back(DescribeFrame(symbols.get()[i]));
    // The caller's frame follows the last of the log's own leading frames; anything before
    // those (a sanitizer's wrapper around backtrace) goes with them.
    size_t first = 0;
    // With frames StackTrace, Write, Info, Load, main, first becomes 3 and the trace starts at
    // Load. Stopping at the first other frame keeps log frames further out, as when a handler
    // logs. If none is recognized, the whole stack is kept.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (IsLogFrame(frames[i]))
            first = i + 1;
        else if (first > 0)
            break;
    }

    std::string trace;
    for (size_t i = first; i < frames.size(); ++i) {
        const std::string& frame = frames[i];
        if (skipFrames > 0) {
            --skipFrames;
            continue;
        }
        trace += frame;
        trace += '\n';
    }
    return trace;
}

ScopedLogSubscription& ScopedLogSubscription::operator=(ScopedLogSubscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far must end before its token is overwritten, or nothing could
        // remove it. Emptying the source then keeps its destructor from ending the one moved here.
        Reset();
        token_ = other.token_;
        other.token_ = {};
    }
    return *this;
}

void ScopedLogSubscription::Reset() {
    Log::Unsubscribe(token_);
    // A zero token makes a second Reset, or the destructor after it, do nothing.
    token_ = {};
}

} // namespace nb
