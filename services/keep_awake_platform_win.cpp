// The real execution state and power requests. The named requests exist from Windows 7 on and
// are looked up at run time, so that the program still starts on Vista.
#include <windows.h>

#include "services/gbk_wide.h"
#include "services/keep_awake_platform.h"

namespace {

template <typename Function>
Function kernel_function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

class win32_keep_awake_platform final : public keep_awake_platform {
public:
    void set_execution_state(bool system_required) override {
        SetThreadExecutionState(ES_CONTINUOUS | (system_required ? ES_SYSTEM_REQUIRED : 0));
    }

    power_request_handle create_system_request(const std::string& reason) override {
        if (!create_ || !set_ || !clear_) return nullptr;
        std::wstring text = wide_from_gbk(reason);
        REASON_CONTEXT context{};
        context.Version = POWER_REQUEST_CONTEXT_VERSION;
        context.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
        context.Reason.SimpleReasonString = text.data();
        const HANDLE request = create_(&context);
        if (request == INVALID_HANDLE_VALUE || !request) return nullptr;
        if (!set_(request, PowerRequestSystemRequired)) {
            CloseHandle(request);
            return nullptr;
        }
        return request;
    }

    void end_system_request(power_request_handle request) override {
        if (clear_) clear_(request, PowerRequestSystemRequired);
        CloseHandle(request);
    }

private:
    using create_fn = HANDLE(WINAPI*)(PREASON_CONTEXT);
    using request_fn = BOOL(WINAPI*)(HANDLE, POWER_REQUEST_TYPE);
    const create_fn create_ = kernel_function<create_fn>("PowerCreateRequest");
    const request_fn set_ = kernel_function<request_fn>("PowerSetRequest");
    const request_fn clear_ = kernel_function<request_fn>("PowerClearRequest");
};

platform_seam<keep_awake_platform, win32_keep_awake_platform> seam;

}  // namespace

keep_awake_platform& active_keep_awake_platform() { return seam.active(); }

keep_awake_platform* install_keep_awake_platform(keep_awake_platform* platform) { return seam.install(platform); }
