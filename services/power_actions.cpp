#include "services/power_actions.h"

namespace {

bool is_nt_family(power_platform& platform) { return platform.platform_id() == platform_value::win32_nt; }

std::uint32_t exit_flags(power_platform& platform, std::int32_t type) {
    switch (type) {
        case power_type::shut_down:
            return is_nt_family(platform) ? platform_value::exit_power_off : platform_value::exit_shut_down;
        case power_type::restart:
            return platform_value::exit_reboot;
        default:
            return platform_value::exit_log_off;
    }
}

}  // namespace

std::int32_t enable_shutdown_privilege(power_platform& platform) {
    // The consumer family has no privileges to enable.
    if (!is_nt_family(platform)) return 1;
    token_handle token = nullptr;
    if (!platform.open_process_token(platform_value::token_adjust_privileges | platform_value::token_query, token))
        return 0;
    // A failed lookup leaves an identifier that the adjustment rejects, so its answer is not needed.
    privilege_id shutdown;
    platform.lookup_privilege_value("SeShutdownPrivilege", shutdown);
    const bool adjusted = platform.adjust_token_privileges(token, shutdown, platform_value::privilege_enabled);
    // A successful adjustment still sets ERROR_NOT_ALL_ASSIGNED when the account lacks the privilege.
    const std::uint32_t error = platform.last_error();
    platform.close_token(token);
    return adjusted && error == 0 ? 1 : 0;
}

power_outcome request_power_action(power_platform& platform, std::int32_t type, std::optional<std::int32_t> force) {
    const bool forced = force.value_or(0) != 0;
    if (type < power_type::shut_down || type > power_type::hibernate) return {};
    if (!enable_shutdown_privilege(platform)) return {};
    if (type == power_type::sleep || type == power_type::hibernate)
        return {platform.set_system_power_state(type == power_type::sleep, forced), true};
    std::uint32_t flags = exit_flags(platform, type);
    if (forced) flags |= platform_value::exit_force;
    return {platform.exit_windows(flags, 0), true};
}
