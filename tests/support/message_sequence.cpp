#include "tests/support/message_sequence.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

expected_step optional_step(std::string text) {
    expected_step step(std::move(text));
    step.optional = true;
    return step;
}

namespace {

enum class row_kind { same, skipped_optional, missing, extra };

struct aligned_row {
    row_kind kind;
    const expected_step* expected;
    const std::string* got;
};

// The alignment with the fewest missing and extra rows; matching rows are preferred, so the
// difference shows each fault where it is rather than a shifted tail.
std::vector<aligned_row> align(const std::vector<std::string>& got, const std::vector<expected_step>& expected) {
    const std::size_t n = expected.size(), m = got.size();
    // faults[i][j]: fewest faults aligning expected[i..] with got[j..].
    std::vector<std::vector<std::size_t>> faults(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n + 1; i-- > 0;) {
        for (std::size_t j = m + 1; j-- > 0;) {
            if (i == n && j == m) continue;
            std::size_t best = static_cast<std::size_t>(-1);
            if (i < n && j < m && expected[i].text == got[j]) best = faults[i + 1][j + 1];
            if (i < n) best = std::min(best, faults[i + 1][j] + (expected[i].optional ? 0 : 1));
            if (j < m) best = std::min(best, faults[i][j + 1] + 1);
            faults[i][j] = best;
        }
    }
    std::vector<aligned_row> rows;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i].text == got[j] && faults[i][j] == faults[i + 1][j + 1]) {
            rows.push_back({row_kind::same, &expected[i++], &got[j++]});
        } else if (i < n && faults[i][j] == faults[i + 1][j] + (expected[i].optional ? 0 : 1)) {
            rows.push_back(
                {expected[i].optional ? row_kind::skipped_optional : row_kind::missing, &expected[i], nullptr});
            ++i;
        } else {
            rows.push_back({row_kind::extra, nullptr, &got[j++]});
        }
    }
    return rows;
}

std::string expected_text(const expected_step& step) { return (step.optional ? "(optional) " : "") + step.text; }

}  // namespace

::testing::AssertionResult sequence_matches(const std::vector<std::string>& got,
                                            const std::vector<expected_step>& expected) {
    const std::vector<aligned_row> rows = align(got, expected);
    const bool differs = std::any_of(rows.begin(), rows.end(), [](const aligned_row& r) {
        return r.kind == row_kind::missing || r.kind == row_kind::extra;
    });
    if (!differs) return ::testing::AssertionSuccess();

    const std::string extra_mark = "(not expected)";
    std::size_t width = extra_mark.size();
    for (const expected_step& step : expected) width = std::max(width, expected_text(step).size());
    std::ostringstream out;
    out << "the sequence differs: " << expected.size() << " steps expected, " << got.size() << " got\n";
    const auto line = [&](const char* mark, const std::string& left, const std::string& right) {
        out << mark << ' ' << left << std::string(width - left.size(), ' ') << " | " << right << '\n';
    };
    line(" ", "expected", "got");
    for (const aligned_row& r : rows) {
        switch (r.kind) {
            case row_kind::same:
                line(" ", expected_text(*r.expected), *r.got);
                break;
            case row_kind::skipped_optional:
                line(" ", expected_text(*r.expected), "");
                break;
            case row_kind::missing:
                line("-", expected_text(*r.expected), "(missing)");
                break;
            case row_kind::extra:
                line("+", extra_mark, *r.got);
                break;
        }
    }
    return ::testing::AssertionFailure() << out.str();
}
