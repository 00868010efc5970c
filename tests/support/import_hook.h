#pragma once
// Calls that the program's code makes to Windows, seen by a test: for its lifetime an import_hook
// points this executable's import of one function (its import address table entry) at a stand-in,
// which may call the function itself through original(). Every caller linked into the executable
// reaches the stand-in, functions looked up with GetProcAddress excepted.
#include <windows.h>

class import_hook {
public:
    // `dll` as the executable names it, case aside ("user32.dll").
    import_hook(const char* dll, const char* function, const void* stand_in);
    ~import_hook();
    import_hook(const import_hook&) = delete;
    import_hook& operator=(const import_hook&) = delete;

    // False when the executable does not import the function.
    bool installed() const { return entry_ != nullptr; }
    template <typename Function>
    Function original() const {
        return reinterpret_cast<Function>(original_);
    }

private:
    void** entry_ = nullptr;
    void* original_ = nullptr;
};
