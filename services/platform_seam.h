#pragma once
// The one shape of every platform seam: the platform in use is the system's own unless another
// was installed, and installing one gives back the one used before. Tests install theirs for a
// scope, so that the one before always comes back.
#include <type_traits>

// The platform in use behind a seam. `System` is the system's own platform, made when first
// asked for, so that none is built before the program needs it.
template <typename Platform, typename System>
class platform_seam {
public:
    constexpr platform_seam() = default;
    platform_seam(const platform_seam&) = delete;
    platform_seam& operator=(const platform_seam&) = delete;

    static Platform& system() {
        static System platform;
        return platform;
    }

    Platform& active() const { return installed_ ? *installed_ : system(); }

    // Null goes back to the system's platform.
    Platform* install(Platform* platform) {
        Platform* const previous = &active();
        installed_ = platform;
        return previous;
    }

private:
    Platform* installed_ = nullptr;
};

// `platform` installed through a seam's `install` (install_taskbar_platform and the others) while
// this lives; the one before is put back after, so that nested scopes come back in order.
template <typename Platform>
class scoped_platform {
public:
    // The seam's own type comes from `install`: `platform` may be of a class derived from it.
    scoped_platform(std::type_identity_t<Platform>& platform, Platform* (*install)(Platform*))
        : install_(install), previous_(install(&platform)) {}
    ~scoped_platform() { install_(previous_); }
    scoped_platform(const scoped_platform&) = delete;
    scoped_platform& operator=(const scoped_platform&) = delete;

private:
    Platform* (*const install_)(Platform*);
    Platform* const previous_;
};
