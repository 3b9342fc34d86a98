// A component that writes each callback it receives into a shared log, for order tests.
#pragma once

#include "platform/engine.h"

#include <string>
#include <vector>

namespace nb::test {

struct CallLog {
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
    void Clear() { entries.clear(); }
};

class Recorder : public Behaviour {
  public:
    Recorder(CallLog* log, std::string label) : log_(log), label_(std::move(label)) {}

    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    void OnPhysicsStep() override { Record("physics"); }
    void OnFrame() override { Record("frame"); }
    void OnAfterFrame() override { Record("after"); }
    void OnGui() override { Record("gui"); }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }
    void OnQuit() override { Record("quit"); }

  private:
    void Record(const char* event) { log_->Add(label_ + ":" + event); }
    CallLog* log_;
    std::string label_;
};

// Distinct types so tests can give them their own execution order.
class EarlyRecorder : public Recorder {
    using Recorder::Recorder;
};
class LateRecorder : public Recorder {
    using Recorder::Recorder;
};

} // namespace nb::test
