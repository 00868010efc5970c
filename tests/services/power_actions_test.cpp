#include "services/power_actions.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/recording_power_platform.h"

namespace {

using calls = std::vector<std::string>;

constexpr std::uint32_t nt = 2, windows_98 = 1, win32s = 0;
constexpr std::uint32_t error_not_all_assigned = 1300, error_access_denied = 5, error_no_such_privilege = 1313;

// The privilege step on the NT family when every call succeeds.
const calls nt_privilege_step = {
    "platform_id()",
    "open_process_token(0x28)",
    "lookup_privilege_value(SeShutdownPrivilege)",
    "adjust_token_privileges(0x5A5A, 19:7, 2)",
    "last_error()",
    "close_token(0x5A5A)",
};

calls operator+(calls head, const calls& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct request_case {
    const char* name;
    std::uint32_t family;
    std::int32_t type;
    std::optional<std::int32_t> force;
    std::int32_t platform_answer;
    calls expected_calls;
};

const request_case request_cases[] = {
    {"shut down, NT, force left out", nt, 1, std::nullopt, 1,
     nt_privilege_step + calls{"platform_id()", "exit_windows(8, 0)"}},
    {"shut down, NT, force passed as 0", nt, 1, 0, 1, nt_privilege_step + calls{"platform_id()", "exit_windows(8, 0)"}},
    {"shut down, NT, forced", nt, 1, 1, 1, nt_privilege_step + calls{"platform_id()", "exit_windows(12, 0)"}},
    {"shut down, NT, any non-zero force counts", nt, 1, -7, 1,
     nt_privilege_step + calls{"platform_id()", "exit_windows(12, 0)"}},
    {"shut down, NT, refused", nt, 1, 1, 0, nt_privilege_step + calls{"platform_id()", "exit_windows(12, 0)"}},
    {"shut down, consumer family, forced", windows_98, 1, 1, 1,
     calls{"platform_id()", "platform_id()", "exit_windows(5, 0)"}},
    {"shut down, unknown family counts as consumer", win32s, 1, std::nullopt, 1,
     calls{"platform_id()", "platform_id()", "exit_windows(1, 0)"}},
    {"restart, forced", nt, 2, 1, 1, nt_privilege_step + calls{"exit_windows(6, 0)"}},
    {"restart, not forced", nt, 2, std::nullopt, 1, nt_privilege_step + calls{"exit_windows(2, 0)"}},
    {"log off, forced", nt, 3, 1, 1, nt_privilege_step + calls{"exit_windows(4, 0)"}},
    {"log off, not forced", nt, 3, 0, 1, nt_privilege_step + calls{"exit_windows(0, 0)"}},
    {"restart, consumer family", windows_98, 2, 1, 1, calls{"platform_id()", "exit_windows(6, 0)"}},
    {"sleep, forced", nt, 4, 1, 1, nt_privilege_step + calls{"set_system_power_state(TRUE, TRUE)"}},
    {"sleep, not forced", nt, 4, std::nullopt, 1, nt_privilege_step + calls{"set_system_power_state(TRUE, FALSE)"}},
    {"sleep, refused", nt, 4, 1, 0, nt_privilege_step + calls{"set_system_power_state(TRUE, TRUE)"}},
    {"hibernate, not forced", nt, 5, std::nullopt, 1,
     nt_privilege_step + calls{"set_system_power_state(FALSE, FALSE)"}},
    {"hibernate, forced", nt, 5, 1, 1, nt_privilege_step + calls{"set_system_power_state(FALSE, TRUE)"}},
    {"sleep, consumer family", windows_98, 4, 1, 1, calls{"platform_id()", "set_system_power_state(TRUE, TRUE)"}},
};

TEST(RequestPowerAction, MakesExactlyThePlatformRequestOfTheTypeAndHandsBackItsAnswer) {
    for (const request_case& c : request_cases) {
        SCOPED_TRACE(c.name);
        recording_power_platform platform;
        platform.family = c.family;
        platform.request_answer = c.platform_answer;
        const power_outcome outcome = request_power_action(platform, c.type, c.force);
        EXPECT_EQ(outcome.answer, c.platform_answer);
        EXPECT_TRUE(outcome.asked);
        EXPECT_TRUE(sequence_matches(platform.calls.entries(), c.expected_calls));
    }
}

TEST(RequestPowerAction, InvalidTypesGiveZeroAndTouchNothing) {
    const std::int32_t invalid_types[] = {0, 6, -1, INT_MIN, INT_MAX};
    const std::optional<std::int32_t> forces[] = {std::nullopt, 0, 1};
    for (std::int32_t type : invalid_types) {
        for (const std::optional<std::int32_t>& force : forces) {
            SCOPED_TRACE("type " + std::to_string(type) + ", force " + (force ? std::to_string(*force) : "left out"));
            recording_power_platform platform;
            const power_outcome outcome = request_power_action(platform, type, force);
            EXPECT_EQ(outcome.answer, 0);
            EXPECT_FALSE(outcome.asked);
            EXPECT_TRUE(sequence_matches(platform.calls.entries(), calls{}));
        }
    }
}

struct privilege_case {
    const char* name;
    std::uint32_t family;
    bool token_opens, privilege_found, adjustment_succeeds;
    std::uint32_t error_after_adjustment;
    std::int32_t expected_result;
    calls expected_calls;
};

const privilege_case privilege_cases[] = {
    {"NT, privilege held", nt, true, true, true, 0, 1, nt_privilege_step},
    {"consumer family has no privileges", windows_98, false, false, false, error_access_denied, 1,
     calls{"platform_id()"}},
    {"token cannot be opened", nt, false, true, true, 0, 0, calls{"platform_id()", "open_process_token(0x28)"}},
    {"account lacks the privilege: success with ERROR_NOT_ALL_ASSIGNED", nt, true, true, true, error_not_all_assigned,
     0, nt_privilege_step},
    {"adjustment fails", nt, true, true, false, error_access_denied, 0, nt_privilege_step},
    {"adjustment fails without a last error", nt, true, true, false, 0, 0, nt_privilege_step},
    {"lookup fails: the adjustment gets an empty identifier", nt, true, false, false, error_no_such_privilege, 0,
     calls{"platform_id()", "open_process_token(0x28)", "lookup_privilege_value(SeShutdownPrivilege)",
           "adjust_token_privileges(0x5A5A, 0:0, 2)", "last_error()", "close_token(0x5A5A)"}},
};

recording_power_platform scripted(const privilege_case& c) {
    recording_power_platform platform;
    platform.family = c.family;
    platform.token_opens = c.token_opens;
    platform.privilege_found = c.privilege_found;
    platform.adjustment_succeeds = c.adjustment_succeeds;
    platform.error_after_adjustment = c.error_after_adjustment;
    return platform;
}

TEST(EnableShutdownPrivilege, EnablesThePrivilegeInOrderAndReportsFailure) {
    for (const privilege_case& c : privilege_cases) {
        SCOPED_TRACE(c.name);
        recording_power_platform platform = scripted(c);
        EXPECT_EQ(enable_shutdown_privilege(platform), c.expected_result);
        EXPECT_TRUE(sequence_matches(platform.calls.entries(), c.expected_calls));
    }
}

TEST(RequestPowerAction, AFailedPrivilegeStepGivesZeroWithoutAnyRequest) {
    for (const privilege_case& c : privilege_cases) {
        if (c.expected_result != 0) continue;
        for (std::int32_t type : {power_type::shut_down, power_type::sleep}) {
            SCOPED_TRACE(std::string(c.name) + ", type " + std::to_string(type));
            recording_power_platform platform = scripted(c);
            const power_outcome outcome = request_power_action(platform, type, 1);
            EXPECT_EQ(outcome.answer, 0);
            EXPECT_FALSE(outcome.asked) << "a request without its privilege";
            EXPECT_TRUE(sequence_matches(platform.calls.entries(), c.expected_calls));
        }
    }
}

TEST(RequestPowerAction, EveryCallEnablesThePrivilegeAnewAndAsksTheFamilyAfresh) {
    recording_power_platform platform;
    EXPECT_EQ(request_power_action(platform, power_type::shut_down, 1).answer, 1);
    platform.family = windows_98;
    EXPECT_EQ(request_power_action(platform, power_type::shut_down, 1).answer, 1);
    platform.family = nt;
    EXPECT_EQ(request_power_action(platform, power_type::sleep, 1).answer, 1);
    const calls expected = nt_privilege_step + calls{"platform_id()", "exit_windows(12, 0)"} +
                           calls{"platform_id()", "platform_id()", "exit_windows(5, 0)"} + nt_privilege_step +
                           calls{"set_system_power_state(TRUE, TRUE)"};
    EXPECT_TRUE(sequence_matches(platform.calls.entries(), expected));
}

}  // namespace
