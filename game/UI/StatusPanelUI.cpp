/*
 * Builds the status sheet and writes its lines. Awake instantiates the layout and collects its
 * controls into `parts`; Start looks up the managers into `links`, draws once, applies scale,
 * translation and fonts, then hides the node. From then on each enabling redraws through
 * DisplayStatus, which checks both optionals before calling the two line writers, since those
 * dereference them unchecked. Rows are matched by position alone: a line's index in the layout
 * names, in the key table and in the arrays of values must agree.
 */
#include "UI/StatusPanelUI.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Object/Player.h"
#include "SaveSystem/Scriptable/UpgradeData.h"
#include "UI/LayoutParts.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/status.json";
constexpr const char* kValueColor = "<color=#AE8812>";
constexpr const char* kCeilingColor = "<color=#04B45F>";
constexpr const char* kEndColor = "</color>";

// The record lines' keys, and the achievements whose counts four of them show.
constexpr std::array<const char*, StatusPanelUI::kLogLines> kLogKeys{
    "statusgrade",          "statusfgrade",       "statusearngold", "statuscuttedtree",
    "statuscuttedgoldtree", "statusearnapple",    "statusearnbox",  "statusearngoldtreegold",
    "statusearngoldotter",  "statusearnaxeotter", "statusearngem"};

constexpr float kCeilingBase = 80.0f;
constexpr float kCeilingArtifact = 5.0f;
constexpr float kCeilingOtterBuff = 10.0f;
constexpr int32_t kCeilingArtifactNum = 3;

std::string OneDecimal(float value) {
    // The largest float has 39 digits before the point; with a sign, the point, one decimal and
    // the terminator that makes 43 bytes, so nothing is cut off.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// 80, 85, 90 or 95: the shortest text that reads back as the value.
std::string Shortest(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the string is built from the written range. 85 comes out
    // as "85", where OneDecimal would give "85.0".
    return ec == std::errc{} ? std::string(buffer, end) : OneDecimal(value);
}

// An upgrade beyond the saved list counts as level 1, the level at which the buff time in
// DisplayStatLines comes out as 0.
int32_t LevelOf(const DM& dm, std::size_t upgrade) {
    const auto& levels = dm.gameData.upgradeLevels;
    return upgrade < levels.size() ? levels[upgrade] : 1;
}

// The upgrade table and the saved levels are separate lists that may differ in length, so the
// index is checked here against the first and in LevelOf against the second. An upgrade without a
// table row adds 0.
int64_t PointOf(const DM& dm, std::size_t upgrade) {
    return upgrade < dm.upgradeDatas.size() ? dm.upgradeDatas[upgrade].GetLevelPerPoint(LevelOf(dm, upgrade))
                                            : 0;
}

float PointFloatOf(const DM& dm, std::size_t upgrade) {
    return upgrade < dm.upgradeDatas.size()
               ? dm.upgradeDatas[upgrade].GetLevelPerPointFloat(LevelOf(dm, upgrade))
               : 0.0f;
}

// A record the save does not hold yet is shown as 0 instead of being read past the end.
int32_t AchievementCount(const DM& dm, std::size_t record) {
    const auto& records = dm.gameData.archievementDatas;
    return record < records.size() ? records[record].count : 0;
}

}  // namespace

void StatusPanelUI::Awake() {
    if (ctx().ui == nullptr) {
        return;  // no screen: the panel stays unbuilt
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the status panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

// Every lookup is made before the single Complete() test, and no pointer is dereferenced until it
// has passed. `parts` is therefore either filled whole or left empty, and Start hides the panel in
// the second case.
void StatusPanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "status panel", kLayout);
    auto* inner = find.Get<engine::RectTransform>("StatusInner");
    engine::Node* statusGroup = find.Node("StatusStatusGroup");
    engine::Node* logGroup = find.Node("StatusLogGroup");
    std::array<engine::UiText*, kStatLines> statLines{};
    for (std::size_t i = 0; i < kStatLines; ++i) {
        statLines[i] = find.Get<engine::UiText>("StatusStatLine" + std::to_string(i));
    }
    std::array<engine::UiText*, kLogLines> logLines{};
    for (std::size_t i = 0; i < kLogLines; ++i) {
        logLines[i] = find.Get<engine::UiText>("StatusLogLine" + std::to_string(i));
    }
    std::array<engine::UiText*, 2> headers{find.Get<engine::UiText>("StatusStatusHeader"),
                                           find.Get<engine::UiText>("StatusLogHeader")};
    auto* close = find.Get<engine::UiButton>("StatusCloseButton");
    auto* artifacts = find.Get<engine::UiButton>("ArtifactButton");
    if (!find.Complete()) {
        return;
    }
    parts.emplace(Parts{root, *inner, *statusGroup, *logGroup, statLines, logLines, headers});
    // Both callbacks hold a bare `this`, so the component has to live as long as the buttons can
    // be pressed.
    close->onClick.Subscribe([this] { Close(); });
    artifacts->onClick.Subscribe([this] { OpenArtifactPanel(); });
}

// SetCache has to come first: the later steps use the managers, the language and the screen type
// it reads.
void StatusPanelUI::Start() {
    SetCache();
    if (!links || !parts) {
        node().SetActive(false);
        return;
    }
    DisplayStatus();
    // Until this point OnEnable skips its redraw, because an enabling before Start would find no
    // managers. The first drawing is the one just above.
    isFirst = false;
    SetScreenResolution();
    SetTranslate();
    SetFont();
    node().SetActive(false);
}

void StatusPanelUI::OnEnable() {
    if (!isFirst) {
        DisplayStatus();
    }
}

// The old links are dropped first, so a failed lookup leaves none rather than stale ones. Language
// and screen type then keep their earlier values, at first 1 and NORMAL.
void StatusPanelUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "status panel")) {
        links.emplace(*found);  // references: built in place, not assigned
        language = links->dm.GetLanguage();
        screenType = links->gm.screenType;
    }
}

void StatusPanelUI::SetScreenResolution() {
    if (!links || !parts) {
        return;
    }
    MatchScreenScale(&parts->root, screenType);  // at the HUD's scale
    // Only the two RECT types move the inner area; on the others it keeps the layout's anchors.
    // SMALLRECT spans 0.93 - 0.07 = 0.86 across and 0.77 - 0.15 = 0.62 up, while RECT takes its
    // corners from the game manager.
    engine::RectTransform& rt = parts->inner;
    if (screenType == ScreenType::SMALLRECT) {
        rt.anchorMin = {0.07f, 0.15f};
        rt.anchorMax = {0.93f, 0.77f};
    } else if (screenType == ScreenType::RECT) {
        rt.anchorMin = links->gm.rectTypeInnerMinVec;
        rt.anchorMax = links->gm.rectTypeInnerMaxVec;
    }
}

// The language picks a base and the screen type adds to it: language 2 on RECT gives 14 + 2 = 16,
// language 3 on SMALLRECT gives 13 + 1 = 14.
float StatusPanelUI::LineSizeFor(int32_t language, ScreenType screenType) {
    float size = 15.0f;  // Korean, as designed
    switch (language) {
        case 2:
            size = 14.0f;
            break;
        case 3:
            size = 13.0f;
            break;
        default:
            break;  // Chinese keeps 15, like Korean
    }
    if (screenType == ScreenType::SMALLRECT) {
        size += 1.0f;
    } else if (screenType == ScreenType::RECT) {
        size += 2.0f;
    }
    return size;
}

float StatusPanelUI::HeaderSizeFor([[maybe_unused]] int32_t language, ScreenType screenType) {
    float size = 22.0f;  // every language, Korean as designed
    if (screenType == ScreenType::SMALLRECT) {
        size += 1.0f;
    } else if (screenType == ScreenType::RECT) {
        size += 2.0f;
    }
    return size;
}

// Sizes are computed from the tables and not from the texts' current sizes, so calling this again
// does not let them grow. A line of language 2 on RECT gets 16 and may shrink to 16 * 0.6 = 9.6.
void StatusPanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    // A long translation shrinks inside its line rather than running out of the frame.
    auto size = [](engine::UiText* t, float s) {
        t->fontSize = s;
        t->bestFit = true;
        t->maxSize = s;
        t->minSize = s * 0.6f;
    };
    const float line = LineSizeFor(language, screenType);
    for (engine::UiText* t : parts->statLines) {
        size(t, line);
    }
    for (engine::UiText* t : parts->logLines) {
        size(t, line);
    }
    for (engine::UiText* t : parts->headers) {
        size(t, HeaderSizeFor(language, screenType));
    }
}

void StatusPanelUI::SetFont() {
    if (!parts || !links) {
        return;
    }
    // Goes over the texts under the root and not just those kept in `parts`, so captions outside
    // the lines and headers get the font as well.
    for (engine::UiText* t : parts->root.GetComponentsInChildren<engine::UiText>(true)) {
        links->translations.SetFont(*t);
    }
}

std::string StatusPanelUI::makeSpace() const {
    return language == 2 ? "\n" : " ";
}

// Without managers only the base of 80 is returned; without a player the buff is left out, so the
// result is 85 at most.
float StatusPanelUI::GetCriticalAppliedPoint() const {
    float point = kCeilingBase;
    if (!links) {
        return point;
    }
    if (links->dm.HasArtifact(kCeilingArtifactNum)) {
        point += kCeilingArtifact;
    }
    if (links->gm.p != nullptr && links->gm.p->HasOtterCriticalBuff()) {
        point += kCeilingOtterBuff;
    }
    return point;
}

// Dereferences `links` unchecked; it may be called only after DisplayStatus has made sure they are
// there.
std::string StatusPanelUI::Label(const char* key) const {
    return links->translations.FindNameData(key);
}

void StatusPanelUI::DisplayStatus() {
    if (!links || !parts) {
        return;
    }
    // Without a player the stat lines keep their former text. The record lines need only the data
    // manager and are drawn either way.
    if (const Player* p = links->gm.p) {
        DisplayStatLines(*p);
    }
    DisplayLogLines();
}

void StatusPanelUI::DisplayStatLines(const Player& p) {
    const DM& dm = links->dm;
    const std::string sep = makeSpace();
    auto line = [&](const char* key, const std::string& separator, const std::string& value,
                    const char* unit) {
        return Label(key) + separator + kValueColor + value + unit + kEndColor;
    };
    // Stored before the texts are built. The critical line then shows the chance in the value
    // colour followed by this ceiling in brackets in its own colour, such as "35.0 % (95)".
    criticalPoint = GetCriticalAppliedPoint();
    // The skin's rate is a fraction and the upgrade's points are already percent: a rate of 0.15
    // with 20 points shows 35.0 %.
    const float gold = p.stats.skinAddedGoldRate * 100.0f + static_cast<float>(PointOf(dm, 4));
    // Level 1 means no buff time, and each further level adds one second: level 6 shows 5 sec.
    const int32_t buffSeconds = LevelOf(dm, 5) - 1;
    // The order is that of the StatusStatLine nodes. An entry left out would still compile and
    // leave an empty string at the end. Three lines pass a plain space instead of `sep`, so they
    // stay on one row where the others break after the label.
    const std::array<std::string, kStatLines> texts{
        line("statuspower", sep, engine::FormatNumberN0(p.DisplayPowerForStatus(), dm.langInfo), ""),
        line("statuscritical", sep, OneDecimal(p.DisplayCriticalForStatus()), " %") + kCeilingColor + " (" +
            Shortest(criticalPoint) + ")" + kEndColor,
        line("statuscriticalmulti", sep, OneDecimal(p.DisplayCriticalEfficiencyForStatus()), " x"),
        line("statuspowerswingchance", sep, OneDecimal(p.DisplayPowerSwingRateForStatus()), " %"),
        line("statuslightning", sep, OneDecimal(p.DisplayShockRateForStatus()), " %"),
        line("statusapple", " ", OneDecimal(p.DisplayAppDropRateForStatus()), " %"),
        line("statusgold", sep, OneDecimal(gold), " %"),
        line("statusbufftime", sep, std::to_string(buffSeconds), " sec"),
        line("statuspowerswingmulti", sep, OneDecimal(p.DisplayPowerSwingAmplifyStatus()), " x"),
        line("statuspowerswing2", " ", OneDecimal(p.DisplayDoublePowerSwingRateStatus()), " %"),
        line("statuslightningpower", sep, OneDecimal(PointFloatOf(dm, 8)), " %"),
        line("statuselightning", " ", OneDecimal(PointFloatOf(dm, 9)), " %"),
    };
    for (std::size_t i = 0; i < kStatLines; ++i) {
        parts->statLines[i]->text = texts[i];
    }
}

void StatusPanelUI::DisplayLogLines() {
    const DM& dm = links->dm;
    const GameData& d = dm.gameData;
    // The order must follow kLogKeys, and nothing but the position ties a value to its label:
    // records 0 to 3 fill places 3 to 6, under the keys for trees, gold trees, apples and boxes.
    const std::array<int64_t, kLogLines> values{
        d.playerGrade,           d.forestGrade,           d.earnedGold,
        AchievementCount(dm, 0), AchievementCount(dm, 1), AchievementCount(dm, 2),
        AchievementCount(dm, 3), d.earnedGoldByGoldtree,  d.earnedGoldByOtter,
        d.earnedAxeByOtter,      d.earnedByArchievement};
    for (std::size_t i = 0; i < kLogLines; ++i) {
        parts->logLines[i]->text = Label(kLogKeys[i]) + " " + kValueColor +
                                   engine::FormatNumberN0(values[i], dm.langInfo) + kEndColor;
    }
}

// Closing normally goes through the UI manager, so that its panel bookkeeping runs; hiding the
// node directly is the fallback when no managers were found.
void StatusPanelUI::Close() {
    if (!links) {
        node().SetActive(false);
        return;
    }
    links->ui.CloseStatusPanel();
}

void StatusPanelUI::OpenArtifactPanel() {
    if (links) {
        links->ui.OpenArtifactPanel();
    }
}
