/*
 * Feeds skeleton JSON to the parser and to the cache in front of it, and checks the data or the
 * error text that comes back. One good document is read field by field, while a table of faulty
 * ones runs through a single parameterised test that looks for the source name and a fragment of
 * the expected message. The cache test writes the good document to a temporary folder and shows
 * that successes and failures are both remembered. Its steps build on each other: files are
 * rewritten and the root is moved between calls, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonData.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Several details here exist for the checks below: the events stand out of time order, the
// animation has no duration, the skin "red" gives a sprite but no size, and "bare" maps its slot
// to null. The cache tests write this same text to disk and count its two bones, so a change here
// can break them too.
constexpr const char* kGood = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 30}],
  "slots": [{"name": "hand", "bone": "arm", "color": "#ff000080",
             "attachment": {"sprite": "a.svg", "width": 2, "height": 0.5, "x": 0.1}}],
  "skins": {"red": {"hand": {"sprite": "red.svg"}}, "bare": {"hand": null}},
  "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0, "curve": "ease"},
                                                      {"time": 0.4, "value": 20}]}},
                          "events": [{"time": 0.4, "name": "wave_end"}, {"time": 0.1, "name": "early"}]}}
})";

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = SkeletonData::ParseText(kGood, "good.json");
    ASSERT_TRUE(data) << data.error();
    // ASSERT guards the indexing that follows: with too few bones the test stops here instead of
    // reading past the end.
    ASSERT_EQ(data->bones.size(), 2u);
    // A parent is stored as an index into bones, not as a name. "root" is entry 0, so "arm" must
    // hold 0.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 30.0f);
    ASSERT_EQ(data->slots.size(), 1u);
    EXPECT_EQ(data->slots[0].attachment->sprite, "a.svg");
    EXPECT_FLOAT_EQ(data->slots[0].attachment->size.x, 2.0f);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(data->slots[0].color.a, 128.0f / 255.0f, 1e-6f);
    const SkinData* red = data->FindSkin("red");
    ASSERT_NE(red, nullptr);
    // A skin that names only the sprite keeps the slot's size and offset.
    EXPECT_EQ(red->entries[0].attachment->sprite, "red.svg");
    EXPECT_FLOAT_EQ(red->entries[0].attachment->size.x, 2.0f);
    // A null in the skin still produces an entry, marked hidden, so that wearing the skin can be
    // told apart from a skin that does not mention the slot.
    EXPECT_TRUE(data->FindSkin("bare")->entries[0].hidden);
    const AnimationData* wave = data->FindAnimation("wave");
    ASSERT_NE(wave, nullptr);
    // No duration given: the last key or event sets it. Events come sorted by time.
    EXPECT_FLOAT_EQ(wave->duration, 0.4f);
    ASSERT_EQ(wave->events.size(), 2u);
    // The JSON lists "wave_end" at 0.4 before "early" at 0.1, so finding "early" first proves the
    // sort.
    EXPECT_EQ(wave->events[0].name, "early");
    EXPECT_TRUE(wave->HasEvent("wave_end"));
}

// One row of the table of faults. The name becomes part of the test's name, so it must be unique
// in the table and hold just letters, digits and underscores, as GoogleTest requires.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* expected;  // part of the message
};

class BrokenSkeleton : public testing::TestWithParam<BrokenCase> {};

// The message must hold two things: the source name passed to ParseText, so the reader knows which
// file to open, and the row's fragment. The rest of the wording is free to change.
TEST_P(BrokenSkeleton, IsRefusedWithAMessageThatNamesTheFault) {
    const BrokenCase& c = GetParam();
    auto data = SkeletonData::ParseText(c.json, "broken.json");
    ASSERT_FALSE(data);
    EXPECT_NE(data.error().find("broken.json"), std::string::npos) << data.error();
    EXPECT_NE(data.error().find(c.expected), std::string::npos) << data.error();
}

// Several fragments spell out the path to the fault, such as "skins.1.hat", so rewording those
// messages means changing rows here. Keys and events follow different rules: keys at 0.5 and then
// 0.2 are refused, while the unsorted events of the good document are accepted and sorted. A
// duration that is given acts as a limit: with 0.5 an event at 0.7 is refused, whereas without one
// the last event would have set the length.
INSTANTIATE_TEST_SUITE_P(
    Loader, BrokenSkeleton,
    testing::Values(
        BrokenCase{"NotJson", R"({"bones": [)", "not valid JSON"},
        BrokenCase{"NotAnObject", R"([1, 2])", "one JSON object"},
        BrokenCase{"NoBones", R"({"slots": []})", "\"bones\" is missing"},
        BrokenCase{"ParentAfterChild", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                   "parent \"b\" is not listed before it"},
        BrokenCase{"TwinBones", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "listed twice"},
        BrokenCase{"TextForNumber", R"({"bones": [{"name": "a", "x": "left"}]})", "\"x\" must be a number"},
        BrokenCase{"SlotOnUnknownBone",
                   R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "hand"}]})",
                   "unknown bone \"hand\""},
        BrokenCase{"AttachmentWithoutSprite",
                   R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": {}}]})",
                   "\"sprite\" is missing"},
        BrokenCase{"BadColour",
                   R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#zz"}]})",
                   "is not a colour"},
        BrokenCase{"SkinOfUnknownSlot", R"({"bones": [{"name": "a"}], "skins": {"1": {"hat": {}}}})",
                   "skins.1.hat: unknown slot"},
        BrokenCase{"KeyOnUnknownBone",
                   R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"leg": {"rotate": []}}}}})",
                   "animations.x.bones.leg: unknown bone"},
        BrokenCase{"UnknownCurve",
                   R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
                       "bones": {"a": {"rotate": [{"time": 0, "value": 1, "curve": "wobbly"}]}}}}})",
                   "unknown curve \"wobbly\""},
        BrokenCase{"KeysOutOfOrder",
                   R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
                       "bones": {"a": {"rotate": [{"time": 0.5}, {"time": 0.2}]}}}}})",
                   "keys must be in time order"},
        BrokenCase{"EventAfterTheEnd",
                   R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 0.5,
                       "events": [{"time": 0.7, "name": "late"}]}}})",
                   "lies outside the animation"},
        BrokenCase{"UnknownChannel",
                   R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": []}}}}})",
                   "unknown channel"},
        BrokenCase{"UnknownAlternative",
                   R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                       "animations": {"x": {"slots": {"s": {"attachment": [{"time": 0, "name": "open"}]}}}}})",
                   "slot has no attachment \"open\""},
        BrokenCase{"TravelWithoutSetUp",
                   R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"travel": []}}}}})",
                   "no \"travel\" set-up"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(SkeletonCache, MissingOrBrokenFilesComeBackAsErrorsAndAreNotReadAgain) {
    const test::TempFolder folder("lumbrith-anim-cache");
    const auto& dir = folder.Path();
    {
        // Each temporary stream is closed at the end of its own statement, so the files are
        // complete before the cache reads them.
        std::ofstream(dir / "good.json") << kGood;
        // This is valid JSON with a number where the name belongs, so the failure comes from
        // checking the data and not from the JSON syntax.
        std::ofstream(dir / "broken.json") << R"({"bones": [{"name": 7}]})";
    }
    SkeletonCache cache;
    cache.SetRoot(dir);
    auto good = cache.Get("good.json");
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ((*good)->source, "good.json");
    EXPECT_EQ(*cache.Get("good.json"), *good);  // the same data, read once

    auto missing = cache.Get("nowhere.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("cannot open"), std::string::npos) << missing.error();

    auto broken = cache.Get("broken.json");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("\"name\" must be text"), std::string::npos) << broken.error();
    // Mending the file on disk changes nothing for this run: the failure is remembered.
    std::ofstream(dir / "broken.json") << kGood;
    // The file now holds the good document, which would parse, so a refusal can come from nothing
    // but the remembered failure.
    EXPECT_FALSE(cache.Get("broken.json"));
    // Failures take up entries as well: the three are good.json, nowhere.json and broken.json, and
    // asking again added none.
    EXPECT_EQ(cache.Count(), 3);

    // Another root reads its own file of the same name; what was handed out stays valid.
    const auto other = dir / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "good.json") << R"({"bones": [{"name": "only"}]})";
    // The new root has a good.json with a single bone, so the bone counts below tell which of the
    // two files was read.
    cache.SetRoot(other);
    auto second = cache.Get("good.json");
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(*second, *good);
    EXPECT_EQ((*second)->bones.size(), 1u);
    // The first result still shows its two bones after the root has moved, so changing the root
    // must not free or overwrite data that callers hold.
    EXPECT_EQ((*good)->bones.size(), 2u);
}

}  // namespace
}  // namespace engine
