#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

constexpr const char* kTimed = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": {"sprite": "a.svg"},
             "attachments": {"fist": {"sprite": "fist.svg"}}}],
  "animations": {
    "half": {"duration": 0.5, "events": [{"time": 0.25, "name": "mid"}, {"time": 0.5, "name": "end"}]},
    "start": {"duration": 0.3, "events": [{"time": 0, "name": "go"}]},
    "other": {"duration": 1.0, "events": [{"time": 0.1, "name": "other_early"}],
              "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 0}],
                                "rotate": [{"time": 0, "value": 0, "curve": "stepped"}, {"time": 0.5, "value": 90}]}},
              "slots": {"hand": {"attachment": [{"time": 0.5, "name": "fist"}],
                                 "alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}}}
  }
})";

// Records what each frame delivered: "frame:name" for events, "frame:done name" for completions.
class Timeline : public testing::Test {
protected:
    void SetUp() override {
        auto parsed = SkeletonData::ParseText(kTimed, "timed.json");
        ASSERT_TRUE(parsed) << parsed.error();
        data = std::move(*parsed);
        state.SetData(&data);
        state.events.Subscribe(
            [this](const std::string& n) { log.push_back(std::to_string(frame) + ":" + n); });
        state.complete.Subscribe(
            [this](const std::string& n) { log.push_back(std::to_string(frame) + ":done " + n); });
    }

    void Run(int frames, float fps) {
        const float dt = 1.0f / fps;  // the frame clock hands out the same float every frame
        for (int i = 0; i < frames; ++i) {
            ++frame;
            state.Update(dt);
        }
    }

    SkeletonData data;
    AnimationState state;
    std::vector<std::string> log;
    int frame = 0;
};

using Log = std::vector<std::string>;

struct RateCase {
    float fps;
    int frames;
    bool loop;
    Log expected;
};

class EventFrames : public Timeline, public testing::WithParamInterface<RateCase> {};

TEST_P(EventFrames, EventsAndCompletionFallInTheFrameThatReachesThem) {
    const RateCase& c = GetParam();
    ASSERT_TRUE(state.SetAnimation(0, "half", c.loop));
    Run(c.frames, c.fps);
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, EventFrames,
    testing::Values(
        // 0.25 s is exactly the 15th frame at 60 fps (the float sum must not push it to the 16th).
        RateCase{60.0f, 90, false, {"15:mid", "30:end", "30:done half"}},
        // At 30 fps 0.25 s falls inside the 8th frame (0.233..0.267).
        RateCase{30.0f, 45, false, {"8:mid", "15:end", "15:done half"}},
        // Looping: every loop delivers its events again and ends with a completion.
        RateCase{60.0f, 61, true, {"15:mid", "30:end", "30:done half", "45:mid", "60:end", "60:done half"}},
        RateCase{30.0f, 31, true, {"8:mid", "15:end", "15:done half", "23:mid", "30:end", "30:done half"}},
        // A long frame passes several event times: all arrive in order in that frame.
        RateCase{2.0f,
                 3,
                 true,
                 {"1:mid", "1:end", "1:done half", "2:mid", "2:end", "2:done half", "3:mid", "3:end",
                  "3:done half"}}));

TEST_F(Timeline, AnEventAtTheStartArrivesInTheFirstFrame) {
    state.SetAnimation(0, "start", true);
    Run(1, 60.0f);
    EXPECT_EQ(log, (Log{"1:go"}));
    Run(18, 60.0f);  // 0.3 s: the loop ends, the next one starts with "go" again
    EXPECT_EQ(log, (Log{"1:go", "18:done start", "18:go"}));
}

TEST_F(Timeline, SwitchingMidwaySilencesTheOldAnimation) {
    state.SetAnimation(0, "half", false);
    Run(10, 60.0f);
    state.SetAnimation(0, "other", false);
    Run(70, 60.0f);
    EXPECT_EQ(log, (Log{"16:other_early", "70:done other"}));
}

TEST_F(Timeline, AListenerThatSwitchesStopsTheRestOfTheFrame) {
    state.events.Subscribe([this](const std::string& n) {
        if (n == "mid") {
            state.SetAnimation(0, "other", false);
        }
    });
    state.SetAnimation(0, "half", false);
    Run(1, 1.0f);  // one long frame passes "mid", "end" and the end of "half"
    EXPECT_EQ(log, (Log{"1:mid"}));
    EXPECT_EQ(state.CurrentName(), "other");
    EXPECT_DOUBLE_EQ(state.Current(0)->time, 0.0);  // starts in the next frame
}

TEST_F(Timeline, RestartingTheSameAnimationPlaysItFromTheStart) {
    // A swing interrupted by the next swing: the first one's end never arrives.
    state.SetAnimation(0, "half", false);
    Run(20, 60.0f);
    state.SetAnimation(0, "half", false);
    Run(30, 60.0f);
    EXPECT_EQ(log, (Log{"15:mid", "35:mid", "50:end", "50:done half"}));
}

TEST_F(Timeline, AnUnknownNameKeepsTheCurrentAnimation) {
    state.SetAnimation(0, "half", false);
    Run(5, 60.0f);
    EXPECT_FALSE(state.SetAnimation(0, "no_such_thing", true));
    EXPECT_FALSE(state.SetAnimation(0, "no_such_thing", true));  // logged once only
    EXPECT_EQ(state.CurrentName(), "half");
    Run(25, 60.0f);
    EXPECT_EQ(log, (Log{"15:mid", "30:end", "30:done half"}));
}

TEST_F(Timeline, TimeScaleStretchesTheFrames) {
    state.timeScale = 0.5f;
    state.SetAnimation(0, "half", false);
    Run(59, 60.0f);
    EXPECT_EQ(log, (Log{"30:mid"}));
    Run(1, 60.0f);
    EXPECT_EQ(log, (Log{"30:mid", "60:end", "60:done half"}));
}

TEST_F(Timeline, NewDataStopsEveryTrack) {
    state.SetAnimation(0, "half", true);
    Run(10, 60.0f);
    SkeletonData copy = data;
    state.SetData(&copy);
    EXPECT_EQ(state.Current(0), nullptr);
    Run(60, 60.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(Timeline, KeysPoseTheSkeleton) {
    Skeleton skeleton(data);
    state.SetAnimation(0, "other", false);
    auto poseAt = [&](int frames) {
        Run(frames, 60.0f);
        skeleton.SetToSetupPose();
        state.Apply(skeleton);
        skeleton.UpdateWorld();
        return skeleton.BoneWorld(data.FindBone("arm"));
    };
    Affine2 arm = poseAt(15);  // 0.25 s: halfway to x = 0.5, rotation still stepped at 0
    EXPECT_NEAR(arm.tx, 0.5f, 1e-4f);
    EXPECT_NEAR(arm.RotationDegrees(), 0.0f, 1e-3f);
    EXPECT_EQ(skeleton.SlotSprite(0), "a.svg");
    EXPECT_NEAR(skeleton.Slots()[0].color.a, 0.75f, 1e-4f);
    arm = poseAt(30);  // 0.75 s: rotation keyed 90 from 0.5 s; the fist from 0.5 s
    EXPECT_NEAR(arm.tx, 1.5f, 1e-4f);
    EXPECT_NEAR(arm.RotationDegrees(), 90.0f, 1e-3f);
    EXPECT_EQ(skeleton.SlotSprite(0), "fist.svg");
    arm = poseAt(60);  // finished: rests on its last pose
    EXPECT_NEAR(arm.tx, 2.0f, 1e-4f);
}

TEST(Curves, EaseShapesProgress) {
    EXPECT_FLOAT_EQ(ApplyCurve(CurveType::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ApplyCurve(CurveType::Stepped, 0.99f), 0.0f);
    EXPECT_NEAR(ApplyCurve(CurveType::Ease, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ApplyCurve(CurveType::Ease, 0.1f), 0.1f);
    EXPECT_LT(ApplyCurve(CurveType::EaseIn, 0.5f), 0.5f);
    EXPECT_GT(ApplyCurve(CurveType::EaseOut, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ApplyCurve(CurveType::EaseIn, 1.0f), 1.0f);
}

}  // namespace
}  // namespace engine
