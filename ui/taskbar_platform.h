#pragma once
// The shell's taskbar object (ITaskbarList3) behind an interface, so that tests can record every
// call and make creation fail; the program uses the real COM object.
#include <windows.h>

#include <cstdint>
#include <memory>

// What the progress bar on a taskbar button shows.
enum class taskbar_state {
    none,    // no bar (TBPF_NOPROGRESS)
    normal,  // green (TBPF_NORMAL)
    paused,  // yellow (TBPF_PAUSED)
    error,   // red (TBPF_ERROR)
};

// One taskbar object; destroying it releases the object. Each call is true when the shell took it.
class taskbar_list {
public:
    virtual ~taskbar_list() = default;
    virtual bool set_progress_state(HWND window, taskbar_state state) = 0;
    virtual bool set_progress_value(HWND window, std::uint64_t completed, std::uint64_t total) = 0;
    // A null tooltip gives the button back the window's caption.
    virtual bool set_thumbnail_tooltip(HWND window, const wchar_t* tooltip) = 0;
};

class taskbar_platform {
public:
    // CoCreateInstance(CLSID_TaskbarList) and HrInit; null when either fails (no shell, a Windows
    // older than 7, COM not initialised on the thread).
    virtual std::unique_ptr<taskbar_list> create_taskbar_list() = 0;

protected:
    ~taskbar_platform() = default;
};

// The platform that the taskbar buttons of loaded windows use.
taskbar_platform& active_taskbar_platform();
// Makes `platform` the one used from now on and returns the one used before; null goes back to
// the real platform.
taskbar_platform* install_taskbar_platform(taskbar_platform* platform);
