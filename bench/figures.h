// The benchmark's table: each figure as min / median / max per program, the ratio of the
// medians program / reference with its target beside it, and program / floor where that says
// something. Figures only: a missed target is printed, never turned into a failure.
#pragma once
#include <string>
#include <utility>
#include <vector>

enum class program_role { program, reference, floor };
constexpr int role_count = 3;

struct target {
    enum class kind { none, ratio, above_reference, absolute } what = kind::none;
    double limit = 0;
    std::string unit;  // for above_reference and absolute

    static target ratio(double limit) { return {kind::ratio, limit, ""}; }
    static target above_reference(double limit, std::string unit) {
        return {kind::above_reference, limit, std::move(unit)};
    }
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
