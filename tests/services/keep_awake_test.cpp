// Keeping the system awake: the execution state once per hold, a named request per reason (the
// new one made before the old one ends), nothing asked again that the system refused, and
// everything let go on release.
#include "services/keep_awake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_keep_awake_platform.h"

namespace {

using calls = std::vector<std::string>;

class KeepAwake : public testing::Test {
protected:
    // The calls since the last look.
    calls new_calls() {
        const calls& all = platform_.calls.entries();
        calls fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    recording_keep_awake_platform platform_;
    keep_awake awake_;
    std::size_t seen_ = 0;
};

TEST_F(KeepAwake, HoldsOnceAndRenamesTheRequestOnlyForANewReason) {
    struct step {
        const char* what;
        const char* reason;  // null: release
        calls expected;
    };
    const step steps[] = {
        {"armed", "将于 23时30分 关机", {"state(system)", "create(将于 23时30分 关机)=1"}},
        {"the next tick, the same reason", "将于 23时30分 关机", {}},
        {"a new firing time", "将于 23时40分 关机", {"create(将于 23时40分 关机)=2", "end(1)"}},
        {"released", nullptr, {"state(continuous)", "end(2)"}},
        {"released again", nullptr, {}},
        {"held again, the same reason as before",
         "将于 23时40分 关机",
         {"state(system)", "create(将于 23时40分 关机)=3"}},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.reason) awake_.hold(platform_, s.reason);
        else awake_.release(platform_);
        EXPECT_TRUE(sequence_matches(new_calls(), s.expected));
        EXPECT_EQ(awake_.held(), s.reason != nullptr);
        EXPECT_EQ(platform_.system_required(), s.reason != nullptr);
        EXPECT_EQ(platform_.open_reason(), s.reason ? s.reason : "");
    }
}

TEST_F(KeepAwake, WithoutNamedRequestsTheExecutionStateStillHolds) {
    platform_.requests_made = false;
    awake_.hold(platform_, "将于 23时30分 关机");
    awake_.hold(platform_, "将于 23时30分 关机");
    EXPECT_TRUE(sequence_matches(new_calls(), calls{"state(system)", "create(将于 23时30分 关机)=0"}))
        << "a refused request is asked for again only for a new reason";
    awake_.hold(platform_, "将于 23时31分 关机");
    EXPECT_TRUE(sequence_matches(new_calls(), calls{"create(将于 23时31分 关机)=0"}));
    EXPECT_TRUE(platform_.system_required());
    awake_.release(platform_);
    EXPECT_TRUE(sequence_matches(new_calls(), calls{"state(continuous)"})) << "nothing to end";
    EXPECT_FALSE(platform_.system_required());
}

TEST_F(KeepAwake, ARequestRefusedAtFirstIsMadeWhenTheReasonChanges) {
    platform_.requests_made = false;
    awake_.hold(platform_, "将于 23时30分 关机");
    platform_.requests_made = true;
    awake_.hold(platform_, "将于 23时30分 睡眠");
    awake_.release(platform_);
    EXPECT_TRUE(sequence_matches(new_calls(), calls{"state(system)", "create(将于 23时30分 关机)=0",
                                                    "create(将于 23时30分 睡眠)=1", "state(continuous)", "end(1)"}));
}

}  // namespace
