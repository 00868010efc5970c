// The screen inside one rectangle, captured again and again, to tell when what a program shows
// there has stopped changing.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class screen_sampler {
public:
    explicit screen_sampler(const RECT& area);  // screen coordinates
    ~screen_sampler();
    screen_sampler(const screen_sampler&) = delete;
    screen_sampler& operator=(const screen_sampler&) = delete;

    // Parts of the area left out of every comparison from now on (screen coordinates).
    void ignore(const std::vector<RECT>& parts);
    // Captures the area; true when it differs from the previous capture (false for the first).
    bool sample_differs();
    // Captures the area, nothing left out, into a 32-bit BMP file.
    bool save(const std::string& bmp_path);

private:
    void capture();
    void blank_ignored_parts(std::uint32_t* pixels) const;

    RECT area_;
    int width_, height_;
    HDC screen_, memory_;
    HBITMAP bitmap_;
    HGDIOBJ previous_bitmap_;
    std::uint32_t* pixels_ = nullptr;  // the capture, top-down rows
    std::vector<std::uint32_t> last_;
    bool have_last_ = false;
    std::vector<RECT> ignored_;
};

// Samples until the area has not changed for `quiet_ms`; false if that took longer than
// `timeout_ms`.
bool wait_until_still(screen_sampler& sampler, double quiet_ms, double timeout_ms);
