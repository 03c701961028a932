// The upgrade panel through its controls: opening and closing it, what each row shows, buying by a tap,
// a press and a held finger, refusals, and the over-limit reward.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Manager/Singleton/GM.h"
#include "Object/Player.h"
#include "UI/UpgradePanelTuning.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/UI/PanelTestSupport.h"
#include "tests/support/Base64.h"

namespace {

using nlohmann::ordered_json;
using panels_test::Shown;

constexpr int64_t kMaxGold = 7'777'777'777'777'777'777;

// The first run's save with the terms accepted, changed by `edit`.
std::string FixtureSave(const std::function<void(ordered_json&)>& edit) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ordered_json save = ordered_json::parse(test::Base64::Decode(text.str()).value());
    edit(save);
    return save.dump();
}

test::GameHarnessOptions Options(const std::function<void(ordered_json&)>& edit,
                                 const char* locale = "en-US") {
    test::GameHarnessOptions options;
    options.seed = 3;
    options.locale = locale;
    options.saveJson = FixtureSave(edit);
    return options;
}

// Opens the panel from the bottom bar once the loading bar is done.
void OpenPanel(test::GameHarness& h) {
    h.Advance(3.0);
    ASSERT_TRUE(h.Press("BottomButton1"));
    h.Advance(0.05);
    ASSERT_TRUE(Shown(h, "UpgradePanel"));
}

ordered_json Saved(test::GameHarness& h) {
    h.Advance(0.05);  // the save of a purchase is written when its frame ends
    std::optional<ordered_json> save = h.ReadSave();
    return save ? *save : ordered_json::object();
}

// Where row `row`'s buy button is, as fractions of the screen (x from the left, y from the top).
engine::Vec2 BuyButtonAt(test::GameHarness& h, int row) {
    engine::Node* n = h.FindNode("UpgradeBuyButton" + std::to_string(row));
    const engine::RectTransform* rt = n != nullptr ? engine::RectTransform::Of(*n) : nullptr;
    if (rt == nullptr) {
        ADD_FAILURE() << "no buy button " << row;
        return {};
    }
    const engine::ScreenRect r = rt->ScreenRectangle();
    return {(r.x + r.w * 0.5f) / 540.0f, (r.y + r.h * 0.5f) / 960.0f};
}

int Heard(test::GameHarness& h, std::string_view clip) {
    int n = 0;
    for (const auto& record : h.engine().GetAudio().PlayLog()) {
        n += record.clip.find(clip) != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST(UpgradePanel, OpensFromTheBottomBarAndClosesByItsCloseControlOrTheBackKey) {
    test::GameHarness h(Options([](ordered_json&) {}));
    OpenPanel(h);
    ASSERT_TRUE(h.Press("UpgradeCloseButton"));
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "UpgradePanel"));
    // One press of its bottom button opens it again: the close control gave the button back.
    ASSERT_TRUE(h.Press("BottomButton1"));
    h.Advance(0.05);
    EXPECT_TRUE(Shown(h, "UpgradePanel"));
    h.Back();
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "UpgradePanel"));
    EXPECT_FALSE(Shown(h, "QuitPanel"));
    EXPECT_FALSE(h.Press("UpgradeBuyButton0")) << "a closed panel's buttons cannot be pressed";
}

TEST(UpgradePanel, ShowsEveryRowOfTheTableWithItsLevelValuesAndPrice) {
    test::GameHarness h(Options([](ordered_json& s) {
        s["upgradeLevels"] = {12, 1, 1, 1, 1, 1, 1, 1, 1, 31, 1};
        s["twig"] = 100'000;
    }));
    OpenPanel(h);
    struct Row {
        int row;
        const char* name;
        const char* value;
        const char* price;
    };
    // Prices: base + step × (1 + 2 + … + (level − 1)) from content/tables/upgrades.csv.
    const Row rows[] = {
        {0, "Swing Power  <color=#8A5A32>LV. 12</color>", "38  >>>  <color=#26B954>41</color>", "2,150"},
        {1, "Critical Chance  <color=#8A5A32>LV. 1</color>", "1.0%  >>>  <color=#26B954>1.1%</color>",
         "1,500"},
        {2, "Critical Multiplier  <color=#8A5A32>LV. 1</color>", "1.5x  >>>  <color=#26B954>1.5x</color>",
         "2,500"},
        {4, "Bonus Gold  <color=#8A5A32>LV. 1</color>", "0%  >>>  <color=#26B954>1%</color>", "8,000"},
        {5, "Buff Duration  <color=#8A5A32>LV. 1</color>", "0sec  >>>  <color=#26B954>1sec</color>", "5"},
        {6, "Power Swing Boost  <color=#8A5A32>LV. 1</color>", "1.0x  >>>  <color=#26B954>1.0x</color>",
         "5,000"},
        {9, "Super Lightning Chance  <color=#8A5A32>LV. 31</color>", "5.0%  >>>  <color=#26B954>5.2%</color>",
         "LV. MAX"},
        {10, "Axe Mastery  <color=#8A5A32>LV. 1</color>", "0.0%  >>>  <color=#26B954>1.0%</color>", "100"},
    };
    for (const Row& r : rows) {
        const std::string n = std::to_string(r.row);
        EXPECT_EQ(h.NodeText("UpgradeName" + n), r.name) << r.row;
        EXPECT_EQ(h.NodeText("UpgradeValue" + n), r.value) << r.row;
        EXPECT_EQ(h.NodeText("UpgradePrice" + n), r.price) << r.row;
    }
    for (int row = 0; row <= 10; ++row) {
        EXPECT_NE(h.FindNode("UpgradeBuyButton" + std::to_string(row)), nullptr) << row;
    }
    EXPECT_EQ(h.FindNode("UpgradeBuyButton11"), nullptr);
}

TEST(UpgradePanel, ShowsAndChargesExactlyThePriceOfTheNextLevel) {
    struct Case {
        const char* what;
        int32_t level;
        bool cheaperUpgrades;  // the artifact that takes a fifth off
        int64_t gold;
        const char* shown;
        int32_t levelAfter;
        int64_t goldAfter;
    };
    const Case cases[] = {
        {"the base price", 1, false, 600, "500", 2, 100},
        {"a fifth off", 1, true, 600, "400", 2, 200},
        {"too dear by one", 12, false, 2'149, "2,150", 12, 2'149},
        {"exactly enough", 12, false, 2'150, "2,150", 13, 0},
        // The price product saturates far past what any balance can hold: refused, nothing changes. A long
        // price takes two lines on the button.
        {"saturated", 2'000'000'000, false, kMaxGold, "9,223,372,036,\n854,775,807", 2'000'000'000, kMaxGold},
        {"saturated, a fifth off", 2'000'000'000, true, kMaxGold, "7,378,697,629,\n483,820,646",
         2'000'000'001, kMaxGold - 7'378'697'629'483'820'646},
    };
    for (const Case& c : cases) {
        test::GameHarness h(Options([&](ordered_json& s) {
            s["upgradeLevels"][0] = c.level;
            s["twig"] = c.gold;
            s["artifactCount"][11] = c.cheaperUpgrades ? 1 : 0;
        }));
        OpenPanel(h);
        EXPECT_EQ(h.NodeText("UpgradePrice0"), c.shown) << c.what;
        const int errorsBefore = Heard(h, "errorSound");
        ASSERT_TRUE(h.Press("UpgradeBuyButton0")) << c.what;
        const ordered_json save = Saved(h);
        EXPECT_EQ(save["upgradeLevels"][0], c.levelAfter) << c.what;
        EXPECT_EQ(save["twig"], c.goldAfter) << c.what;
        EXPECT_EQ(Heard(h, "errorSound") - errorsBefore, c.levelAfter == c.level ? 1 : 0) << c.what;
    }
}

TEST(UpgradePanel, ATapOrAPressBuysOneLevelAndTheNextSwingUsesIt) {
    test::GameHarness h(Options([](ordered_json& s) {
        s["twig"] = 10'000;
        s["questIndex"] = 1;  // the current quest counts swing-power purchases
    }));
    OpenPanel(h);
    ASSERT_TRUE(h.Press("UpgradeBuyButton0"));
    ordered_json save = Saved(h);
    EXPECT_EQ(save["upgradeLevels"][0], 2);
    EXPECT_EQ(save["twig"], 9'500);
    EXPECT_EQ(save["questComplateCount"][1], 1);
    EXPECT_EQ(save["archievementDatas"][4]["count"], 1);
    Player* hero = h.engine().GetScene().FindComponent<Player>(true);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->stats.power, 8) << "swing power of level 2";

    const engine::Vec2 at = BuyButtonAt(h, 0);
    h.Tap(at.x, at.y);  // down buys, the click on lifting does not buy again
    save = Saved(h);
    EXPECT_EQ(save["upgradeLevels"][0], 3);
    EXPECT_EQ(save["twig"], 9'500 - 525);
    EXPECT_EQ(hero->stats.power, 11);
    EXPECT_EQ(h.NodeText("UpgradePrice0"), "575");
}

// A finger on the screen at fractions of it, put down, kept still frame after frame, and lifted.
struct Finger {
    test::GameHarness& h;
    engine::Vec2 at;  // pixels
    static constexpr std::int64_t kId = 4242;

    void Touch(engine::TouchPhase phase) {
        const engine::Vec2 p = at;
        h.engine().InjectNextFrame([p, phase](engine::Input& in) { in.InjectTouch(kId, p, phase); });
        h.Step();
    }
    void Down() { Touch(engine::TouchPhase::Began); }
    void Keep(double seconds) {
        const double end = h.engine().Clock().Time() + seconds;
        while (h.engine().Clock().Time() + 1e-6 < end) {
            Touch(engine::TouchPhase::Stationary);
        }
    }
    void Up() { Touch(engine::TouchPhase::Ended); }
};

TEST(UpgradePanel, HoldingRepeatsTenTimesASecondAndStopsAtOnceWhenTheGoldRunsOut) {
    // Levels 1, 2 and 3 cost 500, 525 and 575: enough for three, and 100 over.
    test::GameHarness h(Options([](ordered_json& s) { s["twig"] = 1'700; }));
    OpenPanel(h);
    const engine::Vec2 at = BuyButtonAt(h, 0);
    Finger finger{h, {at.x * 540.0f, at.y * 960.0f}};
    const int errorsBefore = Heard(h, "errorSound");
    finger.Down();
    finger.Keep(1.0);
    ordered_json save = Saved(h);
    EXPECT_EQ(save["upgradeLevels"][0], 4);
    EXPECT_EQ(save["twig"], 100);
    EXPECT_EQ(Heard(h, "errorSound") - errorsBefore, 1) << "the fourth level is refused once";
    // Gold that arrives while the finger stays down buys nothing: the repeat has ended.
    DM::inst->AddTwig(100'000);
    finger.Keep(1.0);
    finger.Up();
    save = Saved(h);
    EXPECT_EQ(save["upgradeLevels"][0], 4);
    EXPECT_EQ(Heard(h, "errorSound") - errorsBefore, 1);

    // With ample gold a one-second hold buys at once and then every 0.1 s: about ten levels.
    const int upgradesBefore = Heard(h, "upgradeSound");
    finger.Down();
    finger.Keep(1.0);
    finger.Up();
    save = Saved(h);
    const int bought = save["upgradeLevels"][0].get<int>() - 4;
    EXPECT_GE(bought, 10);
    EXPECT_LE(bought, 11);
    EXPECT_EQ(Heard(h, "upgradeSound") - upgradesBefore, bought) << "one sound per level";
    // Lifting the finger stops it.
    h.Advance(1.0);
    EXPECT_EQ(Saved(h)["upgradeLevels"][0], 4 + bought);
}

TEST(UpgradePanel, ArtifactsChangeTheSwingPowerLine) {
    test::GameHarness h(Options([](ordered_json& s) {
        s["upgradeLevels"][0] = 12;
        s["artifactCount"][1] = 1;
    }));
    OpenPanel(h);
    // Level 12 is 38; tripled it is 114, and the next level adds 9.
    EXPECT_EQ(h.NodeText("UpgradeValue0"), "114  >>>  <color=#26B954>123</color>");
}

TEST(UpgradePanel, AnUncappedRowNeverShowsTheMaximum) {
    test::GameHarness h(Options([](ordered_json& s) { s["upgradeLevels"][0] = 2'147'483'646; }));
    OpenPanel(h);
    EXPECT_NE(h.NodeText("UpgradePrice0"), "LV. MAX");
}

TEST(UpgradePanel, TheOverLimitRewardIsOfferedOnceAndPaysGemsAndPasses) {
    struct Case {
        int32_t critical;
        int32_t powerSwing;
        int32_t rewarded;
        bool offered;
    };
    const Case cases[] = {{791, 990, 0, false}, {792, 1, 0, true}, {1, 991, 0, true}, {792, 991, 1, false}};
    for (const Case& c : cases) {
        test::GameHarness h(Options([&](ordered_json& s) {
            s["upgradeLevels"][1] = c.critical;
            s["upgradeLevels"][3] = c.powerSwing;
            s["rateOverReward"] = c.rewarded;
        }));
        OpenPanel(h);
        EXPECT_EQ(Shown(h, "UpgradeRewardButton"), c.offered) << c.critical << " " << c.powerSwing;
        if (!c.offered) {
            continue;
        }
        ASSERT_TRUE(h.Press("UpgradeRewardButton"));
        EXPECT_FALSE(Shown(h, "UpgradeRewardButton"));
        h.Advance(5.0);  // the gems and passes fly to their counters
        const ordered_json save = Saved(h);
        EXPECT_EQ(save["rateOverReward"], 1);
        EXPECT_EQ(save["diamond"], 2000);
        EXPECT_EQ(save["huntingPass"], 5);
    }
}

TEST(UpgradePanel, EveryScreenTypeShowsItAtTheHudsScaleInsideTheScreen) {
    struct Case {
        int width;
        int height;
        ScreenType type;
    };
    const Case cases[] = {{540, 960, ScreenType::NORMAL},
                          {540, 1170, ScreenType::LONGLONG},
                          {768, 1024, ScreenType::RECT},
                          {600, 960, ScreenType::SMALLRECT},
                          {540, 1080, ScreenType::LONG}};
    const UpgradePanelTuning tuning;
    for (const Case& c : cases) {
        test::GameHarnessOptions options = Options([](ordered_json&) {});
        options.width = c.width;
        options.height = c.height;
        test::GameHarness h(options);
        OpenPanel(h);
        ASSERT_EQ(GM::inst->screenType, c.type) << c.width << "x" << c.height;
        auto rectOf = [&](const char* name) {
            engine::Node* n = h.FindNode(name);
            const engine::RectTransform* rt = n != nullptr ? engine::RectTransform::Of(*n) : nullptr;
            return rt != nullptr ? rt->ScreenRectangle() : engine::ScreenRect{};
        };
        // The bottom bar is 104 units high at the HUD's scale; a row is its screen type's height on it.
        const engine::ScreenRect bar = rectOf("BottomBar");
        const engine::ScreenRect row = rectOf("UpgradeSlot0");
        ASSERT_GT(bar.h, 0.0f);
        EXPECT_NEAR(row.h / bar.h, tuning.SlotHeight(c.type) / 104.0f, 0.01f) << c.width << "x" << c.height;
        const engine::ScreenRect inner = rectOf("UpgradeInner");
        EXPECT_GE(inner.x, 0.0f);
        EXPECT_LE(inner.x + inner.w, static_cast<float>(c.width));
        EXPECT_LE(inner.y + inner.h, bar.y + 1.0f) << "the bottom bar stays free";
        EXPECT_GE(inner.y, 0.0f);
    }
}

}  // namespace
