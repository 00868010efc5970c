#include "figures.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int name_width = 50, program_width = 28, ratio_width = 10, target_width = 16, verdict_width = 8;

// Columns on a terminal, counted at each character's first byte: the CJK characters, three
// bytes in UTF-8, take two.
int display_width(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) {
        if (c < 0x80 || (c >= 0xC0 && c < 0xE0)) ++width;
        else if (c >= 0xE0) width += 2;
    }
    return width;
}

std::string padded(const std::string& text, int width) {
    return text + std::string(static_cast<size_t>(std::max(1, width - display_width(text))), ' ');
}

std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string spread(const std::vector<double>& values, int decimals, int rounds) {
    if (values.empty()) return "-";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::string text = values.size() == 1 ? number(values[0], decimals)
                                          : number(*low, decimals) + " / " + number(median(values), decimals) + " / " +
                                                number(*high, decimals);
    if (values.size() > 1 && static_cast<int>(values.size()) < rounds)
        text += " (" + std::to_string(values.size()) + ")";
    return text;
}

std::string ratio(const std::vector<double>& top, const std::vector<double>& bottom) {
    if (top.empty() || bottom.empty() || median(bottom) == 0) return "-";
    return number(median(top) / median(bottom), 2) + "x";
}

std::string target_text(const target& goal) {
    switch (goal.what) {
        case target::kind::ratio:
            return "<= " + number(goal.limit, 2) + "x";
        case target::kind::absolute:
            return "<= " + number(goal.limit, goal.limit == static_cast<int>(goal.limit) ? 0 : 2) + " " + goal.unit;
        case target::kind::none:
            break;
    }
    return "";
}

std::string verdict(figure& f) {
    const auto& program = f.of(program_role::program);
    const auto& reference = f.of(program_role::hooked_reference);
    if (f.goal.what == target::kind::none || program.empty()) return "";
    const double mine = median(program);
    if (f.goal.what == target::kind::absolute) return mine <= f.goal.limit ? "met" : "missed";
    if (reference.empty()) return "";
    const double theirs = median(reference);
    return mine <= f.goal.limit * theirs ? "met" : "missed";
}

}  // namespace

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void print_figures(const std::vector<figure>& figures, const std::string (&programs)[role_count], int rounds) {
    std::string head = padded("", name_width), under = padded("", name_width);
    for (const std::string& name : programs) {
        head += padded(name, program_width);
        under += padded("min / median / max", program_width);
    }
    head += padded("program/", ratio_width) + padded("program/", ratio_width) + padded("target", target_width) +
            padded("", verdict_width) + "program/";
    under += padded("reference", ratio_width) + padded("hooked", ratio_width) + padded("(hooked)", target_width) +
             padded("", verdict_width) + "floor";
    std::printf("%s\n%s\n", head.c_str(), under.c_str());
    for (figure f : figures) {
        std::string line = padded(f.name, name_width);
        for (const auto& values : f.samples) line += padded(spread(values, f.decimals, rounds), program_width);
        line += padded(ratio(f.of(program_role::program), f.of(program_role::reference)), ratio_width);
        line += padded(ratio(f.of(program_role::program), f.of(program_role::hooked_reference)), ratio_width);
        line += padded(target_text(f.goal), target_width) + padded(verdict(f), verdict_width);
        if (f.against_floor) line += ratio(f.of(program_role::program), f.of(program_role::floor));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::printf("%s\n", line.c_str());
    }
}
