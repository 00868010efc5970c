#pragma once
// A keep-awake platform for tests: it asks nothing of the system, records every call in order,
// and makes the named requests succeed or fail as the test scripts it. Platform-independent, so
// both the native and the Windows-side suites can use it.
#include <cstdint>
#include <string>

#include "services/keep_awake_platform.h"
#include "tests/support/message_sequence.h"

class recording_keep_awake_platform final : public keep_awake_platform {
public:
    // Script: whether named requests can be made (false: before Windows 7, or under Wine).
    bool requests_made = true;

    // Every call: "state(system)", "state(continuous)", "create(REASON)=N" (0 when refused) and
    // "end(N)", requests numbered from 1 in the order they were made; reasons GBK.
    sequence_recorder<std::string> calls;

    void forget() {
        calls.clear();
        requests_made = true;
    }

    // Whether the system is held awake after the calls so far, and the reason of the request that
    // is open, empty for none.
    bool system_required() const { return system_required_; }
    std::string open_reason() const { return open_reason_; }

    void set_execution_state(bool system_required) override {
        calls.add(system_required ? "state(system)" : "state(continuous)");
        system_required_ = system_required;
    }

    power_request_handle create_system_request(const std::string& reason) override {
        const std::uintptr_t number = requests_made ? ++made_ : 0;
        calls.add("create(" + reason + ")=" + std::to_string(number));
        if (!number) return nullptr;
        open_number_ = number;
        open_reason_ = reason;
        return reinterpret_cast<power_request_handle>(number);
    }

    void end_system_request(power_request_handle request) override {
        const auto number = reinterpret_cast<std::uintptr_t>(request);
        calls.add("end(" + std::to_string(number) + ")");
        if (number == open_number_) open_reason_.clear();
    }

private:
    bool system_required_ = false;
    std::uintptr_t made_ = 0, open_number_ = 0;
    std::string open_reason_;
};
