// The sequence comparison the suites rely on: which recorded sequences match a table with
// optional rows, and that a mismatch shows both sequences whole, each fault marked where it is.
#include "tests/support/message_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using steps = std::vector<std::string>;

TEST(SequenceComparison, MatchesExactlyTheTableWithOptionalRowsLeftOutOrIn) {
    const std::vector<expected_step> table = {"create", optional_step("set icon"), "show", optional_step("activate"),
                                              optional_step("focus")};
    struct row {
        const char* what;
        steps got;
        bool matches;
    };
    const row rows[] = {
        {"every row", {"create", "set icon", "show", "activate", "focus"}, true},
        {"no optional row", {"create", "show"}, true},
        {"some optional rows", {"create", "show", "focus"}, true},
        {"an optional row out of its place", {"create", "show", "set icon"}, false},
        {"optional rows swapped", {"create", "show", "focus", "activate"}, false},
        {"a required row missing", {"create", "set icon", "activate"}, false},
        {"required rows swapped", {"show", "create"}, false},
        {"a row not in the table", {"create", "show", "paint"}, false},
        {"a required row twice", {"create", "show", "show"}, false},
        {"nothing", {}, false},
    };
    for (const row& r : rows) EXPECT_EQ(static_cast<bool>(sequence_matches(r.got, table)), r.matches) << r.what;
    EXPECT_TRUE(sequence_matches(steps{}, std::vector<expected_step>{optional_step("a")}));
    EXPECT_TRUE(sequence_matches(steps{}, std::vector<expected_step>{}));
    EXPECT_FALSE(sequence_matches(steps{"a"}, std::vector<expected_step>{}));
}

TEST(SequenceComparison, AMismatchListsBothSequencesWholeWithEachFaultMarked) {
    const std::vector<expected_step> table = {"create", optional_step("set icon"), "show", "activate", "focus"};
    const ::testing::AssertionResult result = sequence_matches(steps{"create", "show", "paint", "focus"}, table);
    ASSERT_FALSE(result);
    const std::string expected_message =
        "the sequence differs: 5 steps expected, 4 got\n"
        "  expected            | got\n"
        "  create              | create\n"
        "  (optional) set icon | \n"
        "  show                | show\n"
        "- activate            | (missing)\n"
        "+ (not expected)      | paint\n"
        "  focus               | focus\n";
    EXPECT_EQ(result.message(), expected_message);
}

// Typed steps are compared by their descriptions.
struct call {
    std::string name;
    int argument;
};
std::string describe(const call& c) { return c.name + "(" + std::to_string(c.argument) + ")"; }

TEST(SequenceComparison, TypedStepsCompareByTheirDescriptions) {
    const std::vector<call> got = {{"open", 1}, {"close", 1}};
    EXPECT_TRUE(sequence_matches(got, std::vector<call>{{"open", 1}, {"close", 1}}));
    const ::testing::AssertionResult other = sequence_matches(got, std::vector<call>{{"open", 1}, {"close", 2}});
    ASSERT_FALSE(other);
    EXPECT_NE(std::string(other.message()).find("- close(2)"), std::string::npos) << other.message();
    EXPECT_NE(std::string(other.message()).find("+ (not expected) | close(1)"), std::string::npos) << other.message();
}

TEST(SequenceRecorder, KeepsTheOrderAndFiltersWithoutForgetting) {
    sequence_recorder<std::string> log;
    for (const char* step : {"read a", "write b", "read c"}) log.add(step);
    EXPECT_EQ(log.entries(), (steps{"read a", "write b", "read c"}));
    EXPECT_EQ(log.only([](const std::string& s) { return s.rfind("read ", 0) == 0; }), (steps{"read a", "read c"}));
    EXPECT_EQ(log.entries().size(), 3u) << "filtering changed the record";
    log.clear();
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
