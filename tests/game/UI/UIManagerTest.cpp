// The HUD in the booted headless game: the timed modes' clock at any frame rate, the infinity
// checkpoints, the back key while a mode counts down, the gold counting up, grouped numbers, the layout
// at each screen shape, and taps on HUD buttons that must not swing the hero.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/GlobalSafeArea.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "tests/support/GameHarness.h"

namespace {

// The text is returned still encoded, because it is handed over as a whole save file;
// StatusPanelTest decodes the same fixture to edit its JSON. A file that can't be opened gives an
// empty string.
std::string TermsAcceptedSave() {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The default size of 540 x 960 matters to the tap test below, which divides by these numbers to
// turn pixels into screen fractions.
test::GameHarnessOptions Options(int width = 540, int height = 960, std::string locale = "en-US") {
    test::GameHarnessOptions options;
    options.seed = 3;
    options.saveFile = TermsAcceptedSave();
    options.width = width;
    options.height = height;
    options.locale = std::move(locale);
    return options;
}

// Gives null both when the node is missing and when it has no UIManager, so the tests check the
// result before using it.
UIManager* Ui(const test::GameHarness& game) {
    engine::Node* node = game.FindNode("UIManager");
    return node != nullptr ? node->GetComponent<UIManager>() : nullptr;
}

// Boots, and lets the loading bar run out so the first tree stands.
struct Booted {
    explicit Booted(test::GameHarnessOptions options = Options()) : game(std::move(options)) {
        // When the game did not start, ui stays null. The ASSERT_NE on ui that opens the tests
        // using Booted therefore covers a failed boot as well as a missing manager.
        if (game.Started()) {
            game.Advance(2.5);
            ui = Ui(game);
        }
    }
    // The harness owns the whole scene, and ui only points into it, so ui is valid no longer than
    // game is.
    test::GameHarness game;
    UIManager* ui = nullptr;
};

// A missing node or RectTransform gives a rectangle of zeros. Callers that need the part to exist
// must check that its width is above 0.
engine::ScreenRect RectOf(const test::GameHarness& game, const char* name) {
    engine::Node* node = game.FindNode(name);
    if (node == nullptr) {
        return {};
    }
    auto* rect = node->GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->ScreenRectangle() : engine::ScreenRect{};
}

// The comparisons are strict, so parts that only touch do not overlap. With a spanning 0 to 10 and
// b 10 to 20 along x, b.x < a.x + a.w is 10 < 10, which is false.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(UIManagerStart, LoadingBarEndsThenTheFirstTreeStands) {
    // Booted is not used here because it would already have run past the loading bar.
    test::GameHarness game(Options());
    ASSERT_TRUE(game.Started());
    UIManager* ui = Ui(game);
    ASSERT_NE(ui, nullptr);
    game.Advance(0.5);
    EXPECT_FALSE(ui->loadingDone);
    EXPECT_EQ(ui->targetMaxHp, 0) << "no tree before the loading bar ends";
    // This brings the total to 2.5 seconds, the same time Booted waits before it hands out the UI.
    game.Advance(2.0);
    EXPECT_TRUE(ui->loadingDone);
    EXPECT_EQ(game.NodeText("LoadingText").value_or(""), "Loading is complete.");
    EXPECT_GT(ui->targetMaxHp, 0);
    // The loading text above is read although its panel is hidden by now; hiding keeps the node
    // and its text.
    EXPECT_FALSE(game.FindNode("LoadingPanel")->ActiveSelf());
}

// A 10-second clock must end after 10 seconds of game time whatever the frame rate (a fixed step per
// wait made it last about 17 s at 60 fps and 25 s at 20).
class TimeBarAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(TimeBarAtFrameRate, TenSecondClockEndsAfterTenSeconds) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    const int fps = GetParam();
    // One frame passes after the rate is changed and before the start time is taken, so the
    // measured span runs at the new rate.
    b.game.engine().Clock().SetTargetFrameRate(fps);
    b.game.Step();
    // The test sets the mode by hand and then drives the clock directly, without going through the
    // challenge panel.
    GM::inst->stageState = StageState::CHALLENGE;
    b.ui->WaitTimeSlider(10.0f);
    // The limit is kept in hundredths of a second, so 10 seconds become 1000.
    EXPECT_FLOAT_EQ(b.ui->TimeBar().limitWaitTime, 1000.0f);
    const double start = b.game.engine().Clock().Time();
    b.ui->StartChallenge();
    ASSERT_TRUE(b.ui->TimeBar().running);
    double ended = -1.0;
    // The loop gives up after 30 seconds of game time, which is 600 frames at 20 fps. A clock that
    // never stops leaves ended at -1 and fails the check below.
    for (int frame = 0; frame < fps * 30 && ended < 0.0; ++frame) {
        b.game.Step();
        if (!b.ui->TimeBar().running) {
            ended = b.game.engine().Clock().Time() - start;
        }
    }
    // The end is only noticed between frames, so it may be off by one frame: 0.05 s at 20 fps,
    // about 0.017 s at 60. The small extra term allows for rounding.
    const double frame = 1.0 / fps;
    EXPECT_NEAR(ended, 10.0, frame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Fps, TimeBarAtFrameRate, ::testing::Values(60, 20, 30));

// The auto ring turns 100 degrees a second while the auto swing runs, whatever the frame rate (two
// degrees per 0.02 s wait turned it at about 60 a second at 60 fps, since each wait lasts whole frames).
class AutoRingAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(AutoRingAtFrameRate, TurnsAHundredDegreesASecond) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    const int fps = GetParam();
    b.game.engine().Clock().SetTargetFrameRate(fps);
    b.game.Step();
    engine::Node* ring = b.game.FindNode("AutoRing");
    ASSERT_NE(ring, nullptr);
    b.ui->AutoCircleStartRatate();
    // One frame passes after the start before the angle is read, so the three seconds measured
    // below are all spent turning.
    b.game.Step();
    const float before = ring->transform.localRotation;
    for (int frame = 0; frame < fps * 3; ++frame) {
        b.game.Step();
    }
    // Three seconds at 100 degrees each make 300, negative because the rotation value falls. The 1
    // degree tolerance is less than a single frame's turn, which is 5 degrees at 20 fps and about
    // 1.67 at 60, so one frame too many or too few already fails.
    EXPECT_NEAR(ring->transform.localRotation - before, -300.0f, 1.0f);
    b.ui->AutoCircleStopRatate();
    const float stopped = ring->transform.localRotation;
    // A full second passes after the stop; a ring still turning would have moved 100 degrees by
    // then.
    b.game.Advance(1.0);
    EXPECT_FLOAT_EQ(ring->transform.localRotation, stopped);
}

INSTANTIATE_TEST_SUITE_P(Fps, AutoRingAtFrameRate, ::testing::Values(60, 20, 30));

TEST(UIManagerTimeBar, InfinityCheckpointsFireOnceEachInOrder) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    // The mode is set before the clock starts, since the checkpoints belong to the infinity mode.
    GM::inst->stageState = StageState::INFINITY;
    b.ui->WaitTimeSlider(30.0f);
    const double start = b.game.engine().Clock().Time();
    b.ui->StartInfinity();
    std::vector<double> firedAt;
    int seen = 0;
    // The 40 second limit keeps a clock that never ends from hanging the test; a normal run stops
    // at about 30.
    while (b.ui->TimeBar().running && b.game.engine().Clock().Time() - start < 40.0) {
        b.game.Step();
        // An inner loop rather than a single check: if two checkpoints fell into one frame, both
        // would be recorded with the same time, and the count below would still be right while the
        // times would not.
        while (seen < b.ui->TimeBar().blueRewardsGiven) {
            firedAt.push_back(b.game.engine().Clock().Time() - start);
            ++seen;
        }
    }
    // 10, 7.5, 5 and 2.5 seconds left: 20, 22.5, 25 and 27.5 seconds in.
    ASSERT_EQ(firedAt.size(), 4u);
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(firedAt[0], 20.0, frame + 1e-6);
    EXPECT_NEAR(firedAt[1], 22.5, frame + 1e-6);
    EXPECT_NEAR(firedAt[2], 25.0, frame + 1e-6);
    EXPECT_NEAR(firedAt[3], 27.5, frame + 1e-6);
}

TEST(UIManagerTimeBar, ABlowThatJumpsACheckpointStillPaysItOnce) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    GM::inst->stageState = StageState::INFINITY;
    // 11 seconds is just above the first checkpoint at 10, so the single frame that follows must
    // not pay anything yet.
    b.ui->WaitTimeSlider(11.0f);
    b.ui->StartInfinity();
    b.game.Step();
    EXPECT_EQ(b.ui->TimeBar().blueRewardsGiven, 0);
    b.ui->ReductionTime(4.0f);  // 11 s -> about 7 s: past 10 and 7.5
    b.game.Step();
    EXPECT_EQ(b.ui->TimeBar().blueRewardsGiven, 2);
    // One more second leaves about 6 on the clock, still above the next checkpoint at 5. The count
    // must stay at 2, which shows that the two passed ones are not paid again.
    b.game.Advance(1.0);
    EXPECT_EQ(b.ui->TimeBar().blueRewardsGiven, 2);
    // The clock still has time left, so it is ended by hand.
    b.ui->EndTimeSlider();
}

TEST(UIManagerTimeBar, GoldTreeClockHasNoCheckpoints) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    GM::inst->stageState = StageState::INFINITY;  // even so: the gold tree's clock never pays them
    b.ui->StartTimeSlider(12.0f);
    // 11 of the 12 seconds pass, leaving 1. All four marks, 10, 7.5, 5 and 2.5, are behind the
    // clock, so a count of 0 can't come from stopping too early.
    b.game.Advance(11.0);
    EXPECT_EQ(b.ui->TimeBar().blueRewardsGiven, 0);
    b.ui->EndTimeSlider();
}

TEST(UIManagerBackKey, DoesNotHideAModePanelWhileTheModeHoldsTheButtons) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    // If the scene has no such panel, an empty node with that name under the HUD root takes its
    // place; the back key is then tested against the name and its active state.
    engine::Node* panel = b.game.FindNode("ChallengePanel");
    if (panel == nullptr) {
        panel = &b.ui->hudRoot->AddChild("ChallengePanel");
    }
    panel->SetActive(true);
    b.ui->BlockModeByGlobalState();  // the countdown runs on the panel
    b.game.Back();
    // Two frames go by before the check, so that the key press has had time to act and a wrongly
    // hidden panel would be seen.
    b.game.Step();
    b.game.Step();
    EXPECT_TRUE(panel->ActiveSelf()) << "the countdown's panel was hidden";

    // The same key press is repeated with the block lifted. That the panel now hides proves it was
    // the block that kept it up before, and not a key press that went nowhere.
    b.ui->UnblockModeByGlovalState();
    b.game.Back();
    b.game.Step();
    b.game.Step();
    EXPECT_FALSE(panel->ActiveSelf()) << "without a mode the back key hides the panel";
}

TEST(UIManagerBackKey, AtTheTopLevelOpensTheQuitPanelAndThenClosesIt) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    engine::Node* quit = b.game.FindNode("QuitPanel");
    if (quit == nullptr) {
        quit = &b.ui->hudRoot->AddChild("QuitPanel", false);
    }
    quit->SetActive(false);
    // The quit panel is expected only when nothing else is open, so this must hold before the
    // first press.
    ASSERT_TRUE(b.ui->isAllClose());
    b.game.Back();
    b.game.Step();
    b.game.Step();
    // ActiveInHierarchy also needs every parent to be active, so a panel switched on inside a
    // hidden layer does not count as open.
    EXPECT_TRUE(quit->ActiveInHierarchy());
    b.game.Back();
    b.game.Step();
    b.game.Step();
    EXPECT_FALSE(quit->ActiveInHierarchy());
}

TEST(UIManagerHud, GoldCountsUpToTheNewValueOverHalfASecond) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    // The balance starts from 0, so that the amount shown halfway has to lie strictly between 0
    // and the new value.
    DM::inst->gameData.twig = 0;
    DM::inst->AddTwig(1'000'000);
    b.ui->DisplayGold();
    b.game.Advance(0.25);
    EXPECT_GT(b.ui->Counters().shownGold, 0);
    EXPECT_LT(b.ui->Counters().shownGold, 1'000'000);
    // Together with the quarter second before, 0.55 seconds have passed, just over the half second
    // the count takes. The number must then be exact, not merely close.
    b.game.Advance(0.3);
    EXPECT_EQ(b.ui->Counters().shownGold, 1'000'000);
    EXPECT_EQ(b.game.NodeText("GoldText").value_or(""), "1,000,000");
}

// The amounts are fixed in the test; a case only carries the device's locale and the texts
// expected for them.
struct GroupingCase {
    const char* locale;
    const char* gems;
    const char* darkGems;
    const char* apples;
};

class HudGrouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(HudGrouping, CountersShowFullDigitsGroupedByTheDeviceCulture) {
    const GroupingCase& c = GetParam();
    Booted b(Options(540, 960, c.locale));
    ASSERT_NE(b.ui, nullptr);
    DM::inst->gameData.diamond = 12345;
    // This is more than 32 bits can hold (4,294,967,295), so the value must stay 64-bit all the
    // way to its text.
    DM::inst->gameData.darkGem = 9'876'543'210;
    DM::inst->gameData.apple = 999;
    // The texts are read right after this call, without a frame in between, so it has to write the
    // final values at once.
    b.ui->DisplayExcludeGold(DisplayType::ALL, false);
    EXPECT_EQ(b.game.NodeText("GemText").value_or(""), c.gems);
    EXPECT_EQ(b.game.NodeText("DarkGemText").value_or(""), c.darkGems);
    EXPECT_EQ(b.game.NodeText("AppleText").value_or(""), c.apples);
}

// English and Korean group with commas, German with dots. 999 has only three digits, so it shows
// no separator in any of them.
INSTANTIATE_TEST_SUITE_P(Cultures, HudGrouping,
                         ::testing::Values(GroupingCase{"en-US", "12,345", "9,876,543,210", "999"},
                                           GroupingCase{"ko-KR", "12,345", "9,876,543,210", "999"},
                                           GroupingCase{"de-DE", "12.345", "9.876.543.210", "999"}));

// The size is the input, and the type is what the game must derive from it; the name is used in
// messages and in the test's own name.
struct ScreenCase {
    const char* name;
    int width;
    int height;
    ScreenType type;
};

class HudAtScreenType : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HudAtScreenType, EveryGroupStaysOnScreenAndNothingOverlaps) {
    const ScreenCase& c = GetParam();
    Booted b(Options(c.width, c.height));
    ASSERT_NE(b.ui, nullptr);
    // The type follows from the window alone. The cases range from 768 x 1024, a height of 1.33
    // times the width (RECT), to 540 x 1170 with about 2.17 (LONGLONG).
    EXPECT_EQ(GM::inst->screenType, c.type);
    b.game.Step();
    const engine::ScreenRect screen{0.0f, 0.0f, float(c.width), float(c.height)};
    const std::vector<const char*> parts{
        "GoldPill",        "GemPill",        "DarkGemPill",     "ApplePill",        "GradeBadge",
        "SmallButtons",    "TargetSlider",   "JuiceOpenButton", "CookieOpenButton", "SpeedOpenButton",
        "ChallengeButton", "GoldTreeButton", "ForestButton",    "InfinityButton",   "CaveButton",
        "BottomBar",       "AutoButton",     "CardButton"};
    std::vector<engine::ScreenRect> rects;
    for (const char* part : parts) {
        const engine::ScreenRect r = RectOf(b.game, part);
        // RectOf gives zeros for a part it can't find, and those would pass all four edge checks
        // below. This line is what catches a missing or renamed part.
        EXPECT_GT(r.w, 0.0f) << part;
        EXPECT_GE(r.x, screen.x - 0.5f) << part;
        EXPECT_GE(r.y, screen.y - 0.5f) << part;
        EXPECT_LE(r.x + r.w, screen.w + 0.5f) << part;
        EXPECT_LE(r.y + r.h, screen.h + 0.5f) << part;
        rects.push_back(r);
    }
    // Starting j at i + 1 compares each pair once and never a part with itself; 18 parts make 153
    // pairs.
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " overlaps " << parts[j];
        }
    }
    // The play area the taps use stays free of HUD controls.
    EXPECT_FALSE(b.game.engine().GetUi().IsPointerOverUi({0.5f * c.width, 0.6f * c.height}));
}

// The outer rectangle may fall short by half a pixel on each side, which allows for rounding in
// the layout.
bool Covers(const engine::ScreenRect& outer, const engine::ScreenRect& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f &&
           outer.x + outer.w >= inner.x + inner.w - 0.5f && outer.y + outer.h >= inner.y + inner.h - 0.5f;
}

// The loading screen hides the stage from edge to edge at every screen type.
TEST_P(HudAtScreenType, LoadingScreenCoversTheScreen) {
    const ScreenCase& c = GetParam();
    // The harness is built directly and stepped a single frame, because Booted would wait until
    // the loading panel is gone.
    test::GameHarness game(Options(c.width, c.height));
    ASSERT_TRUE(game.Started());
    game.Step();
    const engine::ScreenRect screen{0.0f, 0.0f, float(c.width), float(c.height)};
    ASSERT_TRUE(game.FindNode("LoadingPanel")->ActiveInHierarchy()) << c.name;
    EXPECT_TRUE(Covers(RectOf(game, "LoadingPanel"), screen)) << c.name;
}

// Every full-screen layer uses the HUD's scale: a wide screen scales the HUD by its height, and a panel
// left scaled by the width stood a third larger, its texts crowding its frame.
TEST_P(HudAtScreenType, PanelsAndOverlaysShareTheHudScale) {
    const ScreenCase& c = GetParam();
    Booted b(Options(c.width, c.height));
    ASSERT_NE(b.ui, nullptr);
    // A layer without a node or canvas gives 0. Since the HUD's own scale is checked to be above 0
    // first, a missing layer can't pass the comparison below.
    const auto scaleOf = [&](const char* name) {
        engine::Node* n = b.game.FindNode(name);
        auto* canvas = n != nullptr ? n->GetComponent<engine::Canvas>() : nullptr;
        return canvas != nullptr ? canvas->ScaleFor(float(c.width), float(c.height)) : 0.0f;
    };
    const float hud = scaleOf("HudCanvas");
    ASSERT_GT(hud, 0.0f);
    for (const char* layer : {"TermsCanvas", "QuitCanvas", "KeysHelpCanvas"}) {
        EXPECT_FLOAT_EQ(scaleOf(layer), hud) << c.name << " " << layer;
    }
}

// Where a flying reward ends (its end point's pivot, which the link reads) against its icon's centre.
void ExpectEndPointsOnTheirIcons(const test::GameHarness& game, const char* screen) {
    // The pairs come from the layout's own table, so an entry added there is checked here without
    // changing the test.
    for (const HudLayout::RewardEndIcon& pair : HudLayout::kRewardEndIcons) {
        engine::Node* end = game.FindNode(pair.endPoint);
        ASSERT_NE(end, nullptr) << pair.endPoint;
        const engine::Vec2 at = end->GetComponent<engine::RectTransform>()->ScreenPivot();
        const engine::ScreenRect icon = RectOf(game, pair.icon);
        // Without this, a missing icon would count as a rectangle at the origin, and the message
        // would point at the wrong position instead of the missing node.
        ASSERT_GT(icon.w, 0.0f) << pair.icon;
        EXPECT_NEAR(at.x, icon.x + icon.w * 0.5f, 1.0f) << screen << " " << pair.endPoint;
        EXPECT_NEAR(at.y, icon.y + icon.h * 0.5f, 1.0f) << screen << " " << pair.endPoint;
    }
}

TEST_P(HudAtScreenType, RewardEndPointsSitOnTheirIconsAlsoAfterTheSafeAreaChanges) {
    const ScreenCase& c = GetParam();
    Booted b(Options(c.width, c.height));
    ASSERT_NE(b.ui, nullptr);
    b.game.Step();
    ExpectEndPointsOnTheirIcons(b.game, c.name);
    // A notch and a home bar: the HUD moves in, and the end points follow it.
    b.game.engine().GetUi().SetSafeArea(
        engine::ScreenRect{0.0f, 44.0f, float(c.width), float(c.height) - 78.0f});
    // The new area starts 44 pixels in and is 78 shorter, so it leaves 34 at the other end: on a
    // height of 960 it runs from 44 to 926. One frame must be enough for the HUD and the end
    // points to follow.
    b.game.Step();
    ExpectEndPointsOnTheirIcons(b.game, c.name);
}

// The last argument names each test after its screen. GoogleTest needs these names to be unique
// and made of plain letters and digits, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Screens, HudAtScreenType,
                         ::testing::Values(ScreenCase{"NORMAL", 540, 960, ScreenType::NORMAL},
                                           ScreenCase{"LONGLONG", 540, 1170, ScreenType::LONGLONG},
                                           ScreenCase{"RECT", 768, 1024, ScreenType::RECT},
                                           ScreenCase{"SMALLRECT", 600, 960, ScreenType::SMALLRECT},
                                           ScreenCase{"LONG", 540, 1080, ScreenType::LONG}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalSafeArea, PortraitScreensUseTheWholeScreenWiderWindowsAreLetterboxed) {
    struct Case {
        engine::PixelSize window;
        engine::ScreenRect area;
    };
    // Windows wider than 3:4 get a centred 3:4 strip at full height. For 1280 x 720 the width is
    // 720 * 3 / 4 = 540 and the left margin (1280 - 540) / 2 = 370; for 1000 x 1000 they are 750
    // and 125. 768 x 1024 is exactly 3:4 and stays whole, and an empty window gives an empty area.
    for (const Case& c : {Case{{540, 960}, {0, 0, 540, 960}}, Case{{768, 1024}, {0, 0, 768, 1024}},
                          Case{{1280, 720}, {370, 0, 540, 720}}, Case{{1000, 1000}, {125, 0, 750, 1000}},
                          Case{{0, 0}, {0, 0, 0, 0}}}) {
        const engine::ScreenRect a = GlobalSafeArea::SafeAreaFor(c.window);
        EXPECT_FLOAT_EQ(a.x, c.area.x) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(a.y, c.area.y);
        EXPECT_FLOAT_EQ(a.w, c.area.w);
        EXPECT_FLOAT_EQ(a.h, c.area.h);
    }
}

TEST(UIManagerHud, ATapOnAHudButtonDoesNotSwingTheHero) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    // A tree must be standing, or its health could not drop and the checks below would pass
    // without showing anything.
    ASSERT_GT(b.ui->targetMaxHp, 0);
    for (const char* name : {"BottomButton1", "JuiceOpenButton", "ChallengeButton"}) {
        const engine::ScreenRect r = RectOf(b.game, name);
        const int64_t before = b.ui->targetHp;
        // Tap takes fractions of the screen, so the button's centre is divided by the default
        // window size that Booted uses here.
        b.game.Tap((r.x + r.w * 0.5f) / 540.0f, (r.y + r.h * 0.5f) / 960.0f);
        // Half a second is given for a swing to land; the last tap of this test waits as long and
        // does see the health fall.
        b.game.Advance(0.5);
        EXPECT_EQ(b.ui->targetHp, before) << "a tap on " << name << " swung";
    }
    // The upgrade button's tap opened its panel over the stage.
    b.game.Press("UpgradeCloseButton");
    b.game.Advance(0.3);
    // The challenge button's offer covers the stage until it is closed.
    b.game.Press("ChallengeCloseButton");
    b.game.Advance(0.5);
    // The health is read again, and the tap goes to the point that the layout test above keeps
    // free of HUD controls. This is the counterpart to the button taps: it shows that a swing
    // would have been noticed.
    const int64_t before = b.ui->targetHp;
    b.game.Tap(0.5f, 0.6f);
    b.game.Advance(0.5);
    EXPECT_LT(b.ui->targetHp, before) << "a tap on the stage swings";
}

// The first two numbers are what the player owns, the last two how many buttons each row must then
// show.
struct RowCase {
    int juice;
    int gems;
    int juiceButtons;
    int speedButtons;
};

class BuffRowButtons : public ::testing::TestWithParam<RowCase> {};

TEST_P(BuffRowButtons, ShowAsManySpendButtonsAsThePlayerCanAfford) {
    const RowCase& c = GetParam();
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    DM::inst->gameData.juice = c.juice;
    DM::inst->gameData.diamond = c.gems;
    // Counts the active buttons among the three of a row, numbered 0 to 2. A missing node counts
    // as hidden, so only the cases that expect all three prove that each one exists.
    const auto shown = [&](const char* prefix) {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            engine::Node* node = b.game.FindNode(std::string(prefix) + std::to_string(i));
            n += node != nullptr && node->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    // The amounts were written straight into the game data, so the rows are opened only afterwards
    // and must count from the new values.
    b.ui->OpenJuiceButtons();
    b.ui->OpenSpeedButtons();
    b.game.Advance(0.3);
    EXPECT_EQ(shown("JuiceButton"), c.juiceButtons);
    EXPECT_EQ(shown("SpeedButton"), c.speedButtons);
    EXPECT_EQ(b.ui->Buffs().IsOpen(FlagType::JUICE), c.juiceButtons > 0)
        << "a row with nothing to spend stays closed";
    b.ui->AutoCloseByTouch();
    // No frame passes between the close and this check, so the buttons must be hidden by the call
    // itself.
    EXPECT_EQ(shown("JuiceButton") + shown("SpeedButton"), 0);
    EXPECT_FALSE(b.ui->Buffs().IsOpen(FlagType::JUICE) || b.ui->Buffs().IsOpen(FlagType::SPEED));
}

// The cases sit on both sides of each price. Juice buttons appear at 1, 10 and 50, so 9 shows one
// and 10 shows two; speed buttons appear at 5, 50 and 250 gems, so 249 shows two and 250 shows
// three.
INSTANTIATE_TEST_SUITE_P(Amounts, BuffRowButtons,
                         ::testing::Values(RowCase{0, 4, 0, 0}, RowCase{9, 5, 1, 1}, RowCase{10, 49, 2, 1},
                                           RowCase{49, 50, 2, 2}, RowCase{50, 249, 3, 2},
                                           RowCase{1000, 250, 3, 3}));

TEST(UIManagerBuffs, SpendingAddsTimeByTheBuffTimeLevelAndTheClockCountsDown) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    DM& dm = *DM::inst;
    // Entry 5 is the buff time level that the amounts below depend on, so it is fixed before any
    // of them is asked for.
    dm.gameData.upgradeLevels.at(5) = 1;
    // Level 1: one adds 60 s, ten 660, fifty 3600; any other count nothing.
    EXPECT_EQ(b.ui->GetMinuteByJuiceCookieCount(1), 60);
    // Despite the method's name the results are seconds. Larger spends earn extra time: ten at 60
    // would be 600 and give 660, fifty would be 3000 and give 3600.
    EXPECT_EQ(b.ui->GetMinuteByJuiceCookieCount(10), 660);
    EXPECT_EQ(b.ui->GetMinuteByJuiceCookieCount(50), 3600);
    EXPECT_EQ(b.ui->GetMinuteByJuiceCookieCount(2), 0);
    // Gems have their own counts: 250 buys the same 3600 seconds as fifty juice, while 6 is not an
    // amount on offer and gives 0.
    EXPECT_EQ(b.ui->GetMinuteByDiamonCount(250), 3600);
    EXPECT_EQ(b.ui->GetMinuteByDiamonCount(6), 0);

    dm.gameData.juice = 5;
    dm.gameData.juiceRemainingTime = 0;
    b.ui->UseJuice(10);  // more than the player has: nothing changes
    EXPECT_EQ(dm.gameData.juice, 5);
    EXPECT_EQ(dm.gameData.juiceRemainingTime, 0);
    b.ui->UseJuice(1);
    // One juice is taken and 60 seconds are added. The count and the clock text must both be right
    // at once, since no frame has passed yet.
    EXPECT_EQ(dm.gameData.juice, 4);
    EXPECT_EQ(b.game.NodeText("JuiceText").value_or(""), "4");
    EXPECT_EQ(b.game.NodeText("JuiceClockText").value_or(""), "60");
    b.game.Advance(10.0);
    EXPECT_EQ(dm.gameData.juiceRemainingTime, 50);

    // A clock started with 2 seconds shows 2, 1, 0 and ends 3 seconds after it started.
    dm.gameData.cookieRemainingTime = 2;
    // The remaining time was written directly into the data, so the clock has to be started by
    // hand.
    b.ui->StartCookieClock();
    // The list begins with the text shown at the start, and the loop adds a text only when it
    // changes. "?" marks a missing node and keeps it apart from the empty text that means the
    // clock has ended.
    std::vector<std::string> shown{b.game.NodeText("CookieClockText").value_or("?")};
    const double start = b.game.engine().Clock().Time();
    double endedAt = -1.0;
    while (b.game.engine().Clock().Time() - start < 5.0) {
        b.game.Step();
        const std::string now = b.game.NodeText("CookieClockText").value_or("?");
        if (now != shown.back()) {
            shown.push_back(now);
            if (now.empty()) {
                endedAt = b.game.engine().Clock().Time() - start;
            }
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0", ""}));
    // The 0 stays up for a full second too, so two seconds on the clock last three. A clock that
    // never empties leaves endedAt at -1 and fails here.
    EXPECT_NEAR(endedAt, 3.0, 1.0 / 60.0 + 1e-6);
}

TEST(UIManagerModes, GradeLocksAndAFullGaugeWaitForTheModeToEnd) {
    Booted b;
    ASSERT_NE(b.ui, nullptr);
    // Reads only the button's own flag; the lock and label nodes are separate and are checked on
    // their own.
    const auto clickable = [&](const char* name) {
        auto* button = b.game.FindNode(name)->GetComponent<engine::UiButton>();
        return button != nullptr && button->interactable;
    };
    DM::inst->gameData.playerGrade = 19;
    // The grade was changed directly in the data, so the buttons learn about it only through this
    // call. 19 is the last locked grade for the forest and 20 the first open one.
    b.ui->UnblockModeByGlovalState();
    EXPECT_FALSE(clickable("ForestButton"));
    EXPECT_TRUE(b.game.FindNode("ForestLock")->ActiveSelf());
    DM::inst->gameData.playerGrade = 20;
    b.ui->UnblockModeByGlovalState();
    EXPECT_TRUE(b.game.FindNode("ForestLock")->ActiveSelf() == false);
    EXPECT_TRUE(b.game.FindNode("ForestLabel")->ActiveSelf());

    // The gauge fills while a challenge holds the buttons: the gold tree waits for the unblock.
    b.ui->BlockModeByGlobalState();
    // 1000 points fill the gauge.
    DM::inst->gameData.goldTreePoint = 1000;
    b.ui->DisplayGoldTree();
    // The two signs come apart here: the ready text appears as soon as the gauge is full, while
    // the button stays off until the mode lets go of it.
    EXPECT_FALSE(clickable("GoldTreeButton"));
    EXPECT_TRUE(b.game.FindNode("GoldTreeReadyText")->ActiveSelf());
    b.ui->UnblockModeByGlovalState();
    EXPECT_TRUE(clickable("GoldTreeButton"));
}

// The loading bar's last line and the speed buff's title are drawn in the device's language on a first
// run, like every other HUD text.
TEST(UIManagerTexts, LoadingEndAndSpeedTitleAreInTheGamesLanguage) {
    struct Case {
        const char* locale;
        const char* loadingDone;
        const char* speedTitle;
    };
    const Case cases[] = {
        {"ko-KR", "로딩이 완료되었습니다.", "+스피드"},
        {"en-US", "Loading is complete.", "+Speed"},
        {"ja-JP", "ロードが完了しました。", "+スピード"},
        {"zh-CN", "加载完成。", "+速度"},
    };
    for (const Case& c : cases) {
        // Options() is not used because its save has already accepted the terms. Without a save
        // the language comes from the device's locale, and the terms gate has to be passed first.
        test::GameHarnessOptions options;
        options.seed = 3;
        options.locale = c.locale;
        test::GameHarness game(options);
        ASSERT_TRUE(game.Started()) << c.locale;
        // The speed title is read while the gate is still open, so it must be in the right
        // language before the player has answered anything.
        game.Advance(0.2);
        EXPECT_EQ(game.NodeText("SpeedBuffTitle").value_or(""), c.speedTitle) << c.locale;
        ASSERT_TRUE(game.Press("TermServiceToggle"));
        ASSERT_TRUE(game.Press("TermPrivacyToggle"));
        ASSERT_TRUE(game.Press("TermAgreeButton"));
        // The time counts from the agreement just given, and 1.5 seconds falls in the middle of
        // the span in which the last line shows.
        game.Advance(1.5);  // the bar is full after 1 s; its last line stands for the next second
        EXPECT_EQ(game.NodeText("LoadingText").value_or(""), c.loadingDone) << c.locale;
    }
}
