#pragma once
// The one way in which what the program's code calls is replaced at run time: through a pointer
// installed behind a seam, where installing one gives back the one used before. A platform seam
// stands for the system's functions (the system's own platform unless another was installed); a
// handler seam for the shell's answer to what a lower layer reports up (none until the shell
// installs its own at start-up). Tests install theirs for a scope, so that the one before always
// comes back.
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

// `installed` (a platform or a handler) in use through a seam's `install` (install_power_platform,
// install_fatal_fault_handler and the others) while this lives; the one before is put back after,
// so that nested scopes come back in order.
template <typename Installed>
class scoped_install {
public:
    // The seam's own type comes from `install`: `installed` may point to a class derived from it.
    scoped_install(std::type_identity_t<Installed> installed, Installed (*install)(Installed))
        : install_(install), previous_(install(installed)) {}
    ~scoped_install() { install_(previous_); }
    scoped_install(const scoped_install&) = delete;
    scoped_install& operator=(const scoped_install&) = delete;

private:
    Installed (*const install_)(Installed);
    const Installed previous_;
};
