/*
 * Checks the skeleton components on scene nodes: what they draw, where their bones lie and when
 * their events arrive. Small skeletons written as JSON are parsed and handed to a component, and
 * each simulated frame steps the scene before the animation pass moves the tracks and delivers
 * events. Expected positions follow from the JSON numbers and the node's transform, and expected
 * frames from steps of 1/60 s. Later tests change things while frames run: data swapped, nodes
 * hidden or destroyed, bones pinned. The last one does the same for the screen-space component,
 * with a coin travelling between two pinned bones.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
namespace {

// The tests' numbers come from here. The hand is drawn at x = 1 + 0.5 = 1.5, and the hat's order
// of 5 puts it over the hand. "wave" lifts the arm by 1 in 0.5 s, and its event lies exactly at
// its end, so event and completion are due in the same frame, the 30th.
constexpr const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}, {"name": "hatBone", "parent": "root", "y": 2}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": {"sprite": "hand.svg", "x": 0.5}},
            {"name": "hat", "bone": "hatBone", "order": 5, "color": "#00ff00",
             "attachment": {"sprite": "hat.svg", "width": 2, "height": 1}}],
  "skins": {"0": {}, "red": {"hand": {"sprite": "red.svg"}, "hat": {"color": "#ff0000"}}, "bare": {"hat": null}},
  "animations": {"wave": {"duration": 0.5, "events": [{"time": 0.5, "name": "wave_end"}],
                          "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 1}]}}}}
})";

// Reuses the names "arm" and "hand" with another place and picture, and has neither skins nor
// "wave", so anything left over from the first skeleton would show after a swap.
constexpr const char* kOther = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": -3}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": {"sprite": "claw.svg"}}],
  "animations": {"roar": {"duration": 0.2, "events": [{"time": 0.2, "name": "roar_end"}]}}
})";

// The coin has no place of its own: its travel value runs from 0 at "start" to 1 at "end", and the
// bend takes it off the straight line between them.
constexpr const char* kLink = R"({
  "bones": [{"name": "root"}, {"name": "start", "parent": "root"}, {"name": "end", "parent": "root", "x": 3},
            {"name": "coin", "parent": "root", "travel": {"from": "start", "to": "end", "bend": 0.5}}],
  "slots": [{"name": "icon", "bone": "coin", "attachment": {"sprite": "coin.svg"}}],
  "animations": {"1": {"duration": 0.5, "events": [{"time": 0.5, "name": "end"}],
                       "bones": {"coin": {"travel": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}}}}
})";

// On a parse error the test is marked as failed and goes on with an empty skeleton, so the error
// is not read as a value.
SkeletonData Parse(const char* text, const char* name) {
    auto data = SkeletonData::ParseText(text, name);
    EXPECT_TRUE(data) << data.error();
    return data ? std::move(*data) : SkeletonData{};
}

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class Figure : public testing::Test {
protected:
    void SetUp() override {
        figure = Parse(kFigure, "figure.json");
        other = Parse(kOther, "other.json");
        rig.Load();
        node = &rig.scene.Root().AddChild("figure");
        anim = &node->AddComponent<SkeletonAnimation>();
        // The component keeps the address of this data, not a copy, which is why both skeletons
        // are fixture members and not temporaries.
        anim->SetSkeletonData(figure);
    }

    // One frame in the engine's order: updates and routines, then the animations.
    void Frame() {
        // A step is 1/60 s, so the 0.5 s "wave" ends in the 30th call.
        rig.StepFrame();
        animations.Tick(rig.scene.Root(), rig.clock.DeltaTime());
    }

    // Names in drawing order, the rearmost first.
    std::vector<std::string> DrawnSprites() const {
        std::vector<std::string> out;
        for (const auto& s : anim->DrawnSlots()) {
            out.push_back(*s.sprite);
        }
        return out;
    }

    SceneTestRig rig;
    Animations animations;
    SkeletonData figure;
    SkeletonData other;
    // Both are borrowed from the scene, which owns the node and through it the component. Once a
    // destroyed node has been freed, neither may be used.
    Node* node = nullptr;
    SkeletonAnimation* anim = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(Figure, SkinsSwapPicturesAndColours) {
    EXPECT_EQ(anim->SlotSprite("hand"), "hand.svg");
    EXPECT_EQ(anim->SlotColor("hat"), Color(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(anim->SetSkin("red"));
    EXPECT_EQ(anim->SlotSprite("hand"), "red.svg");
    EXPECT_EQ(anim->SlotColor("hat"), Color(1.0f, 0.0f, 0.0f));
    // "bare" says nothing about the hand, which returns to its own picture instead of keeping the
    // red one: a new skin replaces the last and is not laid over it.
    ASSERT_TRUE(anim->SetSkin("bare"));
    EXPECT_EQ(anim->SlotSprite("hand"), "hand.svg");
    EXPECT_EQ(DrawnSprites(), (Names{"hand.svg"}));  // the hat is gone in this skin
    EXPECT_FALSE(anim->SetSkin("9"));                // unknown: the skin stays
    EXPECT_EQ(anim->SkinName(), "bare");
}

TEST_F(Figure, SlotOrdersAndSpriteOverridesChangeTheDrawing) {
    EXPECT_EQ(DrawnSprites(), (Names{"hand.svg", "hat.svg"}));
    // One more than the hat's 5, so the hand moves from behind the hat to in front of it.
    ASSERT_TRUE(anim->SetSlotOrder("hand", 6));
    EXPECT_EQ(DrawnSprites(), (Names{"hat.svg", "hand.svg"}));
    EXPECT_EQ(anim->SlotOrder("hand"), 6);
    // The equipped axe: a new picture that survives skin changes.
    ASSERT_TRUE(anim->SetSlotAttachment("hand", "axe_07.svg"));
    // This skin has its own picture for the hand, so the check below shows that the override wins.
    anim->SetSkin("red");
    EXPECT_EQ(anim->SlotSprite("hand"), "axe_07.svg");
    EXPECT_FALSE(anim->SetSlotOrder("tail", 3));
    EXPECT_FALSE(anim->SetSlotAttachment("tail", "x.svg"));
}

TEST_F(Figure, FlipXMirrorsBonesAboutTheNode) {
    node->transform.localPosition = {10.0f, 5.0f};
    ExpectNear(anim->BonePosition("arm"), {11.0f, 5.0f});
    // The mirror line is the node's x of 10: the arm goes from 10 + 1 to 10 - 1, while the hat
    // bone, with x = 0, stays where it was. The hand's picture goes from 11.5 to 8.5.
    anim->SetFlipX(true);
    ExpectNear(anim->BonePosition("arm"), {9.0f, 5.0f});
    ExpectNear(anim->BonePosition("hatBone"), {10.0f, 7.0f});
    // The hand's attachment offset mirrors with it, and its picture is mirrored.
    const auto slots = anim->DrawnSlots();
    ASSERT_EQ(slots.size(), 2u);
    ExpectNear({slots[0].transform.tx, slots[0].transform.ty}, {8.5f, 5.0f});
    // A negative determinant means that the transform mirrors the picture and does not merely move
    // or turn it.
    EXPECT_LT(slots[0].transform.Det(), 0.0f);
}

TEST_F(Figure, NodeTransformPlacesTheSlots) {
    node->transform.localPosition = {1.0f, 1.0f};
    node->transform.localScale = {2.0f, 2.0f};
    // Scale applies first, then rotation, then position: (1.5, 0) doubles to (3, 0), turns to (0,
    // 3) and moves to (1, 4).
    node->transform.localRotation = 90.0f;
    const auto slots = anim->DrawnSlots();
    ASSERT_EQ(slots.size(), 2u);
    // The hand sits 1.5 units along the skeleton's x, turned a quarter and doubled.
    ExpectNear({slots[0].transform.tx, slots[0].transform.ty}, {1.0f, 4.0f});
    EXPECT_NEAR(slots[0].transform.RotationDegrees(), 90.0f, 1e-3f);
}

TEST_F(Figure, BonesPinnedAtRunTimeCarryTheirSlots) {
    node->transform.localPosition = {1.0f, 1.0f};
    node->transform.localScale = {2.0f, 2.0f};
    // The pin is given in world space and converted back through the node: (5 - 1) / 2 = 2 and (-3
    // - 1) / 2 = -2 in the skeleton's own units.
    ASSERT_TRUE(anim->SetBonePosition("arm", {5.0f, -3.0f}));
    ExpectNear(anim->BonePosition("arm"), {5.0f, -3.0f});
    ExpectNear(anim->BoneSkeletonPosition("arm"), {2.0f, -2.0f});
    const auto slots = anim->DrawnSlots();
    ExpectNear({slots[0].transform.tx, slots[0].transform.ty}, {6.0f, -3.0f});  // + offset 0.5 doubled
    // Animations still add their offsets to the pinned place.
    anim->state().SetAnimation(0, "wave", false);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // The wave's lift of 1 is doubled by the node's scale, so y goes from -3 to -1.
    ExpectNear(anim->BonePosition("arm"), {5.0f, -1.0f});
}

TEST_F(Figure, EventsArriveThroughTheEngineTick) {
    std::vector<std::string> log;
    anim->state().events.Subscribe([&](const std::string& n) { log.push_back(n); });
    anim->state().complete.Subscribe([&](const std::string& n) { log.push_back("done " + n); });
    anim->state().SetAnimation(0, "wave", false);
    // Frame 29 is at 29/60 s, just short of the event at 0.5 s; the next call reaches it.
    for (int i = 0; i < 29; ++i) {
        Frame();
    }
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (Names{"wave_end", "done wave"}));
    // The animation does not loop, so another half second must add nothing to the log.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Figure, PoseBuiltOnlyWhenReadMatchesOnePosedEveryFrame) {
    // `anim` is read after every tick; `lazy` only now and then. Both must show the same pose at every
    // read and hear their events in the same frame.
    Node& second = rig.scene.Root().AddChild("lazy");
    auto& lazy = second.AddComponent<SkeletonAnimation>();
    lazy.SetSkeletonData(figure);
    std::vector<int> eagerEvents;
    std::vector<int> lazyEvents;
    // Declared outside the loop because both listeners read it by reference while Frame runs, to
    // note the frame in which they were called.
    int frame = 0;
    anim->state().events.Subscribe([&](const std::string&) { eagerEvents.push_back(frame); });
    lazy.state().events.Subscribe([&](const std::string&) { lazyEvents.push_back(frame); });
    anim->state().SetAnimation(0, "wave", true);
    lazy.state().SetAnimation(0, "wave", true);
    for (frame = 1; frame <= 70; ++frame) {
        Frame();
        const Vec2 eager = anim->BoneSkeletonPosition("arm");
        // The lazy skeleton is read at frames 17, 34, 51 and 68, so up to 17 ticks have to be
        // caught up in one read. The comparison is exact, with no tolerance.
        if (frame % 17 == 0) {
            EXPECT_EQ(lazy.BoneSkeletonPosition("arm"), eager) << "frame " << frame;
        }
    }
    EXPECT_EQ(lazyEvents, (std::vector<int>{30, 60}));
    EXPECT_EQ(lazyEvents, eagerEvents);

    // An animation switched after the tick shows from the next tick on, read or not in between.
    for (SkeletonAnimation* s : {anim, &lazy}) {
        s->state().SetAnimation(0, "wave", false);
    }
    // After frame 70 the third loop is at 10/60 s, with the arm lifted by a third. The lazy
    // skeleton was last read at frame 68, so it has to build the pose of the last tick even though
    // its track has already been restarted.
    EXPECT_EQ(lazy.BoneSkeletonPosition("arm"), anim->BoneSkeletonPosition("arm"));
    EXPECT_NE(lazy.BoneSkeletonPosition("arm"), Vec2(1.0f, 0.0f));  // still mid-wave, not its first key
    Frame();
    EXPECT_EQ(lazy.BoneSkeletonPosition("arm"), anim->BoneSkeletonPosition("arm"));
    EXPECT_EQ(lazy.DrawnSlots()[0].transform.tx, anim->DrawnSlots()[0].transform.tx);
}

TEST_F(Figure, DataSwappedAtRunTimeReplacesEverything) {
    // The subscription is made before the swap and must outlast it: the log ends up holding the
    // new skeleton's event.
    std::vector<std::string> log;
    anim->state().events.Subscribe([&](const std::string& n) { log.push_back(n); });
    anim->SetSkin("red");
    anim->SetSlotOrder("hand", 9);
    anim->state().SetAnimation(0, "wave", false);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    // Ten frames into "wave", so its event is still due; the swap must drop it along with the
    // track, the skin and the slot order.
    anim->SetSkeletonData(other);
    EXPECT_EQ(anim->state().Current(0), nullptr);
    EXPECT_EQ(anim->SkinName(), "");
    EXPECT_EQ(DrawnSprites(), (Names{"claw.svg"}));
    ExpectNear(anim->BonePosition("arm"), {-3.0f, 0.0f});
    EXPECT_FALSE(anim->state().SetAnimation(0, "wave", false));  // the old data's names are gone
    ASSERT_TRUE(anim->state().SetAnimation(0, "roar", false));
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(log, (Names{"roar_end"}));
}

TEST_F(Figure, SwappingDataFromAnEventListenerIsSafe) {
    anim->state().events.Subscribe([&](const std::string& n) {
        if (n == "wave_end") {
            // Runs during the state's own update in frame 30, while "wave" is delivering its event
            // and still has its completion to report. The new data and track must take over at
            // once.
            anim->SetSkeletonData(other);
            anim->state().SetAnimation(0, "roar", false);
        }
    });
    int completions = 0;
    anim->state().complete.Subscribe([&](const std::string&) { ++completions; });
    anim->state().SetAnimation(0, "wave", false);
    // Stops at the frame of the swap. "roar" needs 12 frames of its own, so a completion counted
    // here could come from "wave" alone.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(completions, 0);  // "wave" was replaced before its completion
    EXPECT_EQ(anim->state().CurrentName(), "roar");
}

TEST_F(Figure, HiddenSkeletonsStandStill) {
    Node& second = rig.scene.Root().AddChild("second");
    auto& secondAnim = second.AddComponent<SkeletonAnimation>();
    secondAnim.SetSkeletonData(figure);
    // This skeleton joined the scene after the fixture's, so its turn in the pass comes later. In
    // frame 30 the first one's event hides it before that turn, which leaves its time at 29/60 s.
    secondAnim.state().SetAnimation(0, "wave", true);
    anim->state().SetAnimation(0, "wave", true);
    // The first skeleton's listener hides the second in the same pass: it is not ticked after that.
    anim->state().events.Subscribe([&](const std::string&) { second.SetActive(false); });
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    const double frozen = secondAnim.state().Current(0)->time;
    EXPECT_NEAR(frozen, 29.0 / 60.0, 1e-4);
    // The first skeleton keeps running through these frames, while the hidden one's time must not
    // move at all.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_DOUBLE_EQ(secondAnim.state().Current(0)->time, frozen);
}

TEST_F(Figure, OnlyLiveSkeletonsOfTheSceneAreListed) {
    EXPECT_EQ(Animations::RegisteredCount(rig.scene), 1);
    // The count drops and recovers with the active flag at once, without a frame in between.
    node->SetActive(false);  // back in the pool: costs nothing per frame
    EXPECT_EQ(Animations::RegisteredCount(rig.scene), 0);
    node->SetActive(true);
    EXPECT_EQ(Animations::RegisteredCount(rig.scene), 1);

    // Another scene's skeleton is not ticked by this scene's pass.
    SceneTestRig otherRig;
    otherRig.Load();
    auto& stranger = otherRig.scene.Root().AddChild("stranger").AddComponent<SkeletonAnimation>();
    stranger.SetSkeletonData(figure);
    stranger.state().SetAnimation(0, "wave", true);
    // Passes this rig's scene root to the animation pass, so the stranger's track has to stay at
    // exactly 0.
    Frame();
    EXPECT_DOUBLE_EQ(stranger.state().Current(0)->time, 0.0);

    // A destroyed node leaves the list when it is freed at the end of the frame.
    node->Destroy();
    Frame();
    EXPECT_EQ(Animations::RegisteredCount(rig.scene), 0);
}

TEST_F(Figure, UnknownNamesChangeNothing) {
    EXPECT_FALSE(anim->SetBonePosition("tail", {1.0f, 1.0f}));
    ExpectNear(anim->BonePosition("tail"), {0.0f, 0.0f});
    EXPECT_EQ(anim->SlotSprite("tail"), "");
    // A path that cannot be loaded returns false and leaves the earlier data in place, as the next
    // check shows by its address.
    EXPECT_FALSE(anim->SetSkeletonData(std::string_view("skeletons/does_not_exist.json")));
    EXPECT_EQ(anim->Data(), &figure);
}

TEST(SkeletonGraphicLink, CoinTravelsBetweenBonesPinnedOnTheScreen) {
    const SkeletonData link = Parse(kLink, "link.json");
    SceneTestRig rig;
    rig.Load();
    Node& node = rig.scene.Root().AddChild("link");
    auto& graphic = node.AddComponent<SkeletonGraphic>();
    graphic.SetSkeletonData(link);
    EXPECT_FALSE(graphic.raycastTarget);  // a flying coin never takes a tap meant for the stage
    // Pins are in screen pixels here, with y growing downwards, so the coin flies up from y = 800
    // to y = 100.
    ASSERT_TRUE(graphic.SetBonePosition("start", {100.0f, 800.0f}));
    ASSERT_TRUE(graphic.SetBonePosition("end", {400.0f, 100.0f}));
    ExpectNear(graphic.BonePosition("start"), {100.0f, 800.0f});
    ExpectNear(graphic.BonePosition("end"), {400.0f, 100.0f});
    bool arrived = false;
    // Latches on the animation's event called "end", which is separate from the bone of the same
    // name.
    graphic.state().events.Subscribe([&](const std::string& n) { arrived = arrived || n == "end"; });
    graphic.state().SetAnimation(0, "1", false);
    Animations animations;
    auto frame = [&] {
        rig.StepFrame();
        animations.Tick(rig.scene.Root(), rig.clock.DeltaTime());
    };
    frame();
    const Vec2 early = graphic.BonePosition("coin");
    // The straight line is about 762 pixels long, so one frame of thirty covers about 25 of them;
    // the limit of 60 leaves room for the bow.
    EXPECT_LT(Vec2::Distance(early, {100.0f, 800.0f}), 60.0f);
    // Makes 15 frames in all, 0.25 s, where the travel value is 0.5.
    for (int i = 0; i < 14; ++i) {
        frame();
    }
    // Halfway along a curve bowed to one side, not on the straight line.
    const Vec2 mid = graphic.BonePosition("coin");
    // The midpoint of the two pins: (100 + 400) / 2 and (800 + 100) / 2.
    const Vec2 chordMid{250.0f, 450.0f};
    EXPECT_GT(Vec2::Distance(mid, chordMid), 50.0f);
    EXPECT_FALSE(arrived);
    for (int i = 0; i < 15; ++i) {
        frame();
    }
    EXPECT_TRUE(arrived);
    // The animation plays once, so the coin rests on the end pin instead of jumping back to the
    // start.
    ExpectNear(graphic.BonePosition("coin"), {400.0f, 100.0f});
}

}  // namespace
}  // namespace engine
