#pragma once
// Recorded sequences of steps (messages, calls, paints) and their comparison with an expected
// table. Entries of the table may be optional: they may be missing from what was recorded, but
// if present they must be where the table has them. A mismatch fails with one message that shows
// the whole of both, expected against got, row by row, with what is missing and what is extra.
// Platform-independent: the native and the Windows-side suites use it alike.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// One row of an expected table.
struct expected_step {
    template <class Text, class = std::enable_if_t<std::is_convertible_v<Text, std::string>>>
    expected_step(Text&& text) : text(std::forward<Text>(text)) {}

    std::string text;
    bool optional = false;
};

// A row that may be left out of the recorded sequence.
expected_step optional_step(std::string text);

// Whether `got` is `expected` with none, some or all of its optional rows left out.
::testing::AssertionResult sequence_matches(const std::vector<std::string>& got,
                                            const std::vector<expected_step>& expected);

inline const std::string& describe(const std::string& step) { return step; }

// Typed entries are compared by their descriptions, `describe(entry)`, found next to their type.
template <class Entry>
std::vector<std::string> described(const std::vector<Entry>& entries) {
    std::vector<std::string> texts;
    for (const Entry& e : entries) texts.push_back(describe(e));
    return texts;
}

template <class Entry>
::testing::AssertionResult sequence_matches(const std::vector<Entry>& got, const std::vector<expected_step>& expected) {
    return sequence_matches(described(got), expected);
}

template <class Entry>
::testing::AssertionResult sequence_matches(const std::vector<Entry>& got, const std::vector<Entry>& expected) {
    const std::vector<std::string> texts = described(expected);
    return sequence_matches(described(got), std::vector<expected_step>(texts.begin(), texts.end()));
}

// The steps of one scenario, in the order they happened.
template <class Entry>
class sequence_recorder {
public:
    void add(Entry entry) { entries_.push_back(std::move(entry)); }
    void clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

    template <class Keep>
    std::vector<Entry> only(Keep keep) const {
        std::vector<Entry> kept;
        for (const Entry& e : entries_)
            if (keep(e)) kept.push_back(e);
        return kept;
    }

private:
    std::vector<Entry> entries_;
};
