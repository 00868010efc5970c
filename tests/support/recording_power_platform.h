#pragma once
// A power platform for tests: it makes no request of the system, records every call with its
// arguments in order, and answers as the test scripts it. Platform-independent, so both the native
// and the Windows-side suites can use it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/power_platform.h"
#include "tests/support/hex.h"
#include "tests/support/message_sequence.h"

class recording_power_platform final : public power_platform {
public:
    // The token handed out by a successful open_process_token.
    static inline const token_handle opened_token = reinterpret_cast<token_handle>(0x5a5a);
    // The identifier a successful lookup of any name gives.
    static constexpr privilege_id found_privilege{19, 7};

    // Script: the answers of the platform functions.
    std::uint32_t family = platform_value::win32_nt;
    bool token_opens = true;
    bool privilege_found = true;
    bool adjustment_succeeds = true;
    std::uint32_t error_after_adjustment = 0;
    std::int32_t request_answer = 1;
    // Script: runs inside each shutdown or sleep request, as the time the request takes.
    std::function<void()> while_requested;

    // Every call, as "name(arguments)".
    sequence_recorder<std::string> calls;

    std::uint32_t platform_id() override {
        calls.add("platform_id()");
        return family;
    }

    bool open_process_token(std::uint32_t access, token_handle& token) override {
        calls.add("open_process_token(" + hex(access, 1) + ")");
        if (token_opens) token = opened_token;
        return token_opens;
    }

    bool lookup_privilege_value(const char* name, privilege_id& id) override {
        calls.add("lookup_privilege_value(" + std::string(name ? name : "(null)") + ")");
        if (privilege_found) id = found_privilege;
        return privilege_found;
    }

    bool adjust_token_privileges(token_handle token, privilege_id id, std::uint32_t attributes) override {
        calls.add("adjust_token_privileges(" + hex(reinterpret_cast<std::uintptr_t>(token), 1) + ", " +
                  std::to_string(id.low_part) + ":" + std::to_string(id.high_part) + ", " + std::to_string(attributes) +
                  ")");
        return adjustment_succeeds;
    }

    std::uint32_t last_error() override {
        calls.add("last_error()");
        return error_after_adjustment;
    }

    void close_token(token_handle token) override {
        calls.add("close_token(" + hex(reinterpret_cast<std::uintptr_t>(token), 1) + ")");
    }

    std::int32_t exit_windows(std::uint32_t flags, std::uint32_t reason) override {
        calls.add("exit_windows(" + std::to_string(flags) + ", " + std::to_string(reason) + ")");
        if (while_requested) while_requested();
        return request_answer;
    }

    std::int32_t set_system_power_state(bool suspend, bool force) override {
        calls.add(std::string("set_system_power_state(") + (suspend ? "TRUE" : "FALSE") + ", " +
                  (force ? "TRUE" : "FALSE") + ")");
        if (while_requested) while_requested();
        return request_answer;
    }

    void turn_display_off(window_handle window) override {
        calls.add("turn_display_off(" + hex(reinterpret_cast<std::uintptr_t>(window), 1) + ")");
    }
};
