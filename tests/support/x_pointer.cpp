#include "tests/support/x_pointer.h"

bool run_xdotool(const std::string& arguments, DWORD* error) {
    std::string command = "xdotool " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessA("Z:\\usr\\bin\\xdotool", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started))
        return true;
    if (error) *error = GetLastError();
    return false;
}
