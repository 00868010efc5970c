// The benchmark's table: each figure as min / median / max per program, the ratios of the
// medians program / reference and program / hooked reference with the target beside them (a
// target is always against the hooked reference), and program / floor where that says
// something. Figures only: a missed target is printed, never turned into a failure.
#pragma once
#include <string>
#include <utility>
#include <vector>

// The hooked reference is the reference with an empty WH_CALLWNDPROC hook on its thread.
enum class program_role { program, reference, hooked_reference, floor };
constexpr int role_count = 4;

struct target {
    enum class kind { none, ratio, absolute } what = kind::none;
    double limit = 0;
    std::string unit;  // for absolute

    static target ratio(double limit) { return {kind::ratio, limit, ""}; }
    static target absolute(double limit, std::string unit) { return {kind::absolute, limit, std::move(unit)}; }
};

struct figure {
    figure(std::string name, int decimals, target goal = {}, bool against_floor = false)
        : name(std::move(name)), decimals(decimals), goal(std::move(goal)), against_floor(against_floor) {}

    std::string name;  // with its unit; UTF-8
    int decimals;
    target goal;
    bool against_floor;
    std::vector<double> samples[role_count];

    std::vector<double>& of(program_role role) { return samples[static_cast<int>(role)]; }
};

double median(std::vector<double> values);

// `rounds` is what each figure should have; fewer samples are marked.
void print_figures(const std::vector<figure>& figures, const std::string (&programs)[role_count], int rounds);
