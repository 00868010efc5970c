// The notification icon's bookkeeping over scripted answers of the shell: what is added, changed
// and deleted as the wanted tip changes, and the answer to a refused add (the shell kept the icon
// over an announcement, is busy for a while, or refuses for good) without asking it at every update.
#include "desktop/icon_bookkeeping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tests/support/message_sequence.h"

namespace {

const char* name_of(icon_call call) {
    switch (call) {
        case icon_call::add:
            return "add";
        case icon_call::remove:
            return "remove";
        case icon_call::set_tip:
            return "tip";
    }
    return "?";
}

// One step of a scenario: an update for a wanted tip at a tick count, with the shell's answers to
// its calls in order (taken once they run out), or the shell's announcement.
struct step {
    const char* what;
    const char* wanted;  // null: "TaskbarCreated"
    std::deque<bool> answers;
    std::vector<std::string> calls;  // "add", "add refused", ...
    bool shown, may_be_shown;
    std::uint32_t at_ms = 0;
    bool warning = false;  // the icon asks for another try first, as before a warning
};

// An update run as the icon runs it; at most a dozen calls, which no update of a working
// bookkeeping comes near.
std::vector<std::string> run_update(icon_bookkeeping& book, const step& st) {
    const std::string wanted = st.wanted;
    std::deque<bool> answers = st.answers;
    std::vector<std::string> calls;
    if (st.warning) book.try_again_now();
    book.begin_update(st.at_ms);
    while (const std::optional<icon_call> call = book.next_call(wanted)) {
        const bool taken = answers.empty() || answers.front();
        if (!answers.empty()) answers.pop_front();
        calls.push_back(std::string(name_of(*call)) + (taken ? "" : " refused"));
        book.answered(*call, wanted, taken);
        if (calls.size() > 12) break;
    }
    return calls;
}

struct scenario {
    const char* what;
    std::vector<step> steps;
};

TEST(IconBookkeeping, FollowsTheWantedTipAndAnswersARefusedAdd) {
    const scenario scenarios[] = {
        {"shown, its tip changed, taken away",
         {{"armed", "A", {}, {"add"}, true, true},
          {"the same tip", "A", {}, {}, true, true},
          {"a new tip", "B", {}, {"tip"}, true, true},
          {"nothing armed", "", {}, {"remove"}, false, false},
          {"still nothing", "", {}, {}, false, false}}},
        {"a refused tip is sent again at the next update, once per update",
         {{"armed", "A", {}, {"add"}, true, true},
          {"a new tip, refused", "B", {false}, {"tip refused"}, true, true},
          {"the next update", "B", {}, {"tip"}, true, true}}},
        {"announced while the shell kept the icon: deleted and added again at once",
         {{"armed", "A", {}, {"add"}, true, true},
          {"TaskbarCreated", nullptr, {}, {}, false, true},
          {"the next update", "A", {false}, {"add refused", "remove", "add"}, true, true},
          {"tips follow again", "B", {}, {"tip"}, true, true},
          {"and the icon goes when nothing is armed", "", {}, {"remove"}, false, false}}},
        {"announced after Explorer restarted without the icon",
         {{"armed", "A", {}, {"add"}, true, true},
          {"TaskbarCreated", nullptr, {}, {}, false, true},
          {"the next update", "A", {}, {"add"}, true, true}}},
        {"announced, then nothing armed: the kept icon is deleted",
         {{"armed", "A", {}, {"add"}, true, true},
          {"TaskbarCreated", nullptr, {}, {}, false, true},
          {"nothing armed", "", {}, {"remove"}, false, false}}},
        {"announced while no icon was shown: none comes back",
         {{"armed", "A", {}, {"add"}, true, true},
          {"nothing armed", "", {}, {"remove"}, false, false},
          {"TaskbarCreated", nullptr, {}, {}, false, false},
          {"still nothing armed", "", {}, {}, false, false}}},
        {"a refused add that the shell took all the same",
         {{"armed", "A", {false}, {"add refused", "remove", "add"}, true, true}}},
        {"the shell refuses every add: two, then it waits for the next announcement",
         {{"armed", "A", {false, true, false}, {"add refused", "remove", "add refused"}, false, true, 5000},
          {"a second later", "A", {}, {}, false, true, 6000},
          {"and later", "B", {}, {}, false, true, 30000},
          {"TaskbarCreated", nullptr, {}, {}, false, true, 31000},
          {"the next update", "B", {}, {"add"}, true, true, 32000}}},
        {"the shell refuses every add: tried again a minute after, each minute, until it takes it",
         {{"armed", "A", {false, true, false}, {"add refused", "remove", "add refused"}, false, true, 5000},
          {"a second later", "A", {}, {}, false, true, 6000},
          {"just short of a minute", "A", {}, {}, false, true, 64999},
          {"a minute later, refused again",
           "A",
           {false, true, false},
           {"add refused", "remove", "add refused"},
           false,
           true,
           65000},
          {"a second after that", "A", {}, {}, false, true, 66000},
          {"another minute later, taken", "A", {}, {"add"}, true, true, 125000},
          {"its tip follows again", "B", {}, {"tip"}, true, true, 126000}}},
        {"the shell refuses every add: a warning tries again at once, then the wait starts afresh",
         {{"armed", "A", {false, true, false}, {"add refused", "remove", "add refused"}, false, true, 5000},
          {"a warning, refused",
           "A",
           {false, true, false},
           {"add refused", "remove", "add refused"},
           false,
           true,
           20000,
           true},
          {"a minute after the first refusal", "A", {}, {}, false, true, 65000},
          {"a minute after the warning",
           "A",
           {false, true, false},
           {"add refused", "remove", "add refused"},
           false,
           true,
           80000},
          {"the next warning, taken", "A", {}, {"add"}, true, true, 90000, true},
          {"a warning while shown asks for nothing", "A", {}, {}, true, true, 91000, true}}},
        {"the wait over a wrap of the tick count",
         {{"armed", "A", {false, true, false}, {"add refused", "remove", "add refused"}, false, true, 0xFFFFF000u},
          {"across the wrap, short of a minute", "A", {}, {}, false, true, 1000},
          {"a minute later", "A", {}, {"add"}, true, true, 0xFFFFF000u + 60000}}},
        {"the shell refuses every add: wanted afresh, it is tried again",
         {{"armed", "A", {false, true, false}, {"add refused", "remove", "add refused"}, false, true},
          {"nothing armed: what the shell may hold is deleted", "", {}, {"remove"}, false, false},
          {"armed again", "A", {}, {"add"}, true, true}}},
        {"a refused delete: nothing left to delete",
         {{"armed", "A", {}, {"add"}, true, true},
          {"nothing armed, refused", "", {false}, {"remove refused"}, false, false},
          {"still nothing armed", "", {}, {}, false, false}}},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        icon_bookkeeping book;
        for (const step& st : s.steps) {
            SCOPED_TRACE(st.what);
            if (st.wanted) {
                const std::vector<std::string> calls = run_update(book, st);
                EXPECT_TRUE(sequence_matches(calls, std::vector<expected_step>(st.calls.begin(), st.calls.end())));
            } else {
                book.shell_announced();
            }
            EXPECT_EQ(book.shown(), st.shown);
            EXPECT_EQ(book.may_be_shown(), st.may_be_shown);
        }
    }
}

}  // namespace
