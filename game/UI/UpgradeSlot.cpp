/*
 * Shows one upgrade row and buys its levels. SetUpgradeDataOnce binds the numbered controls and
 * must succeed before the slot can be used, since most helpers read parts without checking it.
 * Holding the button runs a routine that calls BuyLevel until a purchase fails or the button is
 * released; a click without a press buys a single level. BuyLevel checks, pays, raises the stored
 * level and then has the panel redraw all its rows. Drawing and buying both take level, price and
 * balance from the data manager through the same helpers.
 */
#include "UI/UpgradeSlot.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Object/Player.h"
#include "SaveSystem/Scriptable/UpgradeData.h"
#include "UI/LayoutParts.h"
#include "UI/UIManager.h"
#include "UI/UpgradePanelUI.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

// Artifacts that change the panel: the tripled swing power and the cheaper upgrades.
constexpr int32_t kTriplePowerArtifact = 1;
// PriceAt takes a fifth off while the player holds it.
constexpr int32_t kCheaperUpgradesArtifact = 11;

// The quests each purchase counts toward, by upgrade number; other upgrades count toward none.
struct QuestList {
    int32_t upgrade;
    std::initializer_list<int32_t> quests;
};
// Keyed by upgrade number, not by position: the last entry is for upgrade 9.
const std::array<QuestList, 5> kUpgradeQuests{{
    {0, {1, 19, 31, 40, 50, 55, 60, 67}},
    {1, {2, 20, 33, 41, 51, 56}},
    {2, {6, 21, 32, 42, 52, 57, 61, 68}},
    {3, {9, 22, 34, 43, 53, 58}},
    {9, {39}},
}};

// Opens a colour tag that ValueLine has to close after the second value.
constexpr const char* kGreen = "<color=#26B954>";
constexpr const char* kMaxText = "LV. MAX";
// The price text's left edge beside the currency icon, and its inset from the button's edges.
constexpr float kPriceTextLeft = 40.0f;
constexpr float kPriceTextInset = 6.0f;

std::string OneDecimal(float value) {
    // Even the largest float needs only 39 digits, a sign, the point and one decimal, so 64
    // characters are enough.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// A long price goes on two lines, broken at the separator nearest its middle, so that every digit stays
// readable on the button.
std::string PriceLines(std::string text) {
    constexpr size_t kOneLine = 13;  // "1,234,567,890" still fits on one line
    if (text.size() <= kOneLine) {
        return text;
    }
    size_t best = std::string::npos;
    // The last character is left out, so a break cannot leave an empty second line.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const bool separator = text[i] < '0' || text[i] > '9';
        // Subtracts the smaller from the larger, because the unsigned difference would wrap around
        // otherwise.
        const auto distance = [&](size_t at) {
            return at > text.size() / 2 ? at - text.size() / 2 : text.size() / 2 - at;
        };
        // In "12,345,678,901" the middle is 7 and the separators stand at 2, 6 and 10. The one at
        // 6 is nearest, which gives "12,345," above "678,901". Of two equally near, the first
        // wins.
        if (separator && (best == std::string::npos || distance(i) < distance(best))) {
            best = i;
        }
    }
    if (best != std::string::npos) {
        text.insert(best + 1, "\n");
    }
    return text;
}

}  // namespace

bool UpgradeSlot::SetUpgradeDataOnce(int32_t uIndex, const UpgradeData& ud, UpgradePanelUI& up,
                                     const PanelLinks& links, float size) {
    upgradeIndex = uIndex;
    engine::Node& slot = node();
    // The names carry the same number that the panel wrote into the layout text, so uIndex must be
    // the row number used there.
    const std::string n = std::to_string(uIndex);
    LayoutParts find(slot, "upgrade panel", "ui/upgrade_slot.json");
    auto* nameText = find.Get<engine::UiText>("UpgradeName" + n);
    auto* valueText = find.Get<engine::UiText>("UpgradeValue" + n);
    auto* priceText = find.Get<engine::UiText>("UpgradePrice" + n);
    auto* priceRect = find.Get<engine::RectTransform>("UpgradePrice" + n);
    engine::Node* buyButtonNode = find.Node("UpgradeBuyButton" + n);
    auto* button = find.Get<engine::UiButton>("UpgradeBuyButton" + n);
    engine::Node* lockNode = find.Node("UpgradeLock" + n);
    auto* fade = find.Own<engine::CanvasGroup>();
    auto* rowRect = find.Own<engine::RectTransform>();
    auto* icon = find.Get<engine::UiImage>("UpgradeIcon" + n);
    auto* priceIcon = find.Get<engine::UiImage>("UpgradePriceIcon" + n);
    // Nothing is dereferenced or subscribed before this test; on failure parts stays empty and the
    // caller hides the row.
    if (!find.Complete()) {
        return false;
    }
    parts.emplace(Parts{links, up, ud, *nameText, *valueText, *priceText, *priceRect, *priceIcon,
                        *buyButtonNode, *lockNode, *fade});
    icon->sprite = ud.upgradeSprite;
    priceIcon->sprite = ud.priceSprite;
    rowRect->sizeDelta.y = size;
    button->onPressDown.Subscribe([this] { UpgradeStart(); });
    button->onPressUp.Subscribe([this] { UpgradeStop(); });
    button->onClick.Subscribe([this] {
        // UpgradeStop notes the frame of the release. A click in that same frame belongs to a
        // press whose routine has handled the buying, so buying here would charge twice.
        if (releaseFrame == ctx().clock.FrameCount()) {
            return;  // a finger's click: its press bought already
        }
        BuyOnce();
    });
    // Needs parts, so the first drawing comes after they are set.
    DisplayUpgradeSlot();
    return true;
}

int32_t UpgradeSlot::StoredLevel() const {
    const auto& levels = parts->links.dm.gameData.upgradeLevels;
    const auto i = static_cast<size_t>(upgradeIndex);
    return i < levels.size() ? levels[i] : 1;  // the data manager fills the list from the table at start
}

int64_t UpgradeSlot::Balance() const {
    const DM& dm = parts->links.dm;
    // The currencies read here must match those Pay takes from, or the check and the charge would
    // concern different balances.
    switch (parts->upgradeData.priceType) {
        case PriceType::DARKGEM:
            return dm.GetDarkGem();
        case PriceType::APPLE:
            return dm.GetApple();
        case PriceType::GOLD:
            return dm.GetTwig();
        default:
            return imsiPrice;  // no other currency buys upgrades
    }
}

int64_t UpgradeSlot::PriceAt(int32_t level) const {
    int64_t price = parts->upgradeData.GetLevelPerCost(level);
    // The division drops the remainder: a price of 999 becomes 999 - 199 = 800. The drawn price
    // and the charged one both come from here, so the discount applies to both alike.
    if (parts->links.dm.HasArtifact(kCheaperUpgradesArtifact)) {
        price -= price / 5;
    }
    return price;
}

std::string UpgradeSlot::ValueLine(int32_t level) const {
    const DM& dm = parts->links.dm;
    const UpgradeData& ud = parts->upgradeData;
    // Widened and saturated, so the highest possible level does not overflow when the next one is
    // worked out.
    const int32_t next = engine::SatToInt32(static_cast<int64_t>(level) + 1);
    if (ud.hasInt) {
        int64_t now = ud.GetLevelPerPoint(level);
        int64_t after = ud.GetLevelPerPoint(next);
        // For upgrade 0 the next value is a fixed step above the current one and replaces the
        // table's. A table value of 12 shows 12 and 15, or with the artifact 36 and 45, as the
        // step is tripled too.
        if (upgradeIndex == 0) {
            const bool tripled = dm.HasArtifact(kTriplePowerArtifact);
            now = tripled ? engine::SatMul(now, 3) : now;
            after = engine::SatAdd(now, tripled ? 9 : 3);
        }
        const std::string unit = upgradeIndex == 5 ? "sec" : (upgradeIndex == 4 ? "%" : "");
        return engine::FormatNumberN0(now, dm.langInfo) + unit + "  >>>  " + kGreen +
               engine::FormatNumberN0(after, dm.langInfo) + unit + "</color>";
    }
    const std::string unit = (upgradeIndex == 2 || upgradeIndex == 6) ? "x" : "%";
    return OneDecimal(ud.GetLevelPerPointFloat(level)) + unit + "  >>>  " + kGreen +
           OneDecimal(ud.GetLevelPerPointFloat(next)) + unit + "</color>";
}

void UpgradeSlot::ShowPriceIcon(bool on) {
    parts->priceIcon.node().SetActive(on);
    // Without its currency icon the text takes the whole button, so "LV. MAX" sits in the middle.
    engine::RectTransform& rt = parts->priceRect;
    // Only the horizontal place changes; the height set by the layout is kept.
    rt.SetAnchoredPosition({on ? kPriceTextLeft : kPriceTextInset, rt.AnchoredPosition().y});
    // For a text stretched across the button this is the width it gives up: 46 units with the icon
    // (40 left, 6 right), 12 without it (6 on each side).
    rt.sizeDelta.x = on ? -(kPriceTextLeft + kPriceTextInset) : -2.0f * kPriceTextInset;
}

void UpgradeSlot::SetFade(float alpha) {
    parts->fade.alpha = alpha;
}

void UpgradeSlot::DisplayUpgradeSlot() {
    if (!parts) {
        return;
    }
    const PanelLinks& links = parts->links;
    const UpgradeData& ud = parts->upgradeData;
    const float faded = parts->panel.Tuning().fadedAlpha;
    // Keeps the balance as of this drawing for the fade below. BuyLevel asks for the balance again
    // and does not rely on it.
    imsiPrice = Balance();
    upgradeLevel = StoredLevel();
    parts->nameText.text = ud.Name(links.dm.GetLanguage()) + "  <color=#8A5A32>LV. " +
                           engine::FormatNumberN0(upgradeLevel, links.dm.langInfo) + "</color>";
    parts->valueText.text = ValueLine(upgradeLevel);
    // A maxUpgrade of 0 means no highest level. At the highest level the lock is hidden and the
    // price is not worked out, so upgradeCost keeps its earlier value.
    if (ud.maxUpgrade != 0 && upgradeLevel >= ud.maxUpgrade) {
        parts->lockNode.SetActive(false);
        ShowPriceIcon(false);
        parts->priceText.text = kMaxText;
        SetFade(faded);
        return;
    }
    // Undoes the "LV. MAX" arrangement in case the slot was drawn that way before.
    ShowPriceIcon(true);
    upgradeCost = PriceAt(upgradeLevel);
    preCalculatedCost = upgradeCost;
    parts->priceText.text = PriceLines(engine::FormatNumberN0(upgradeCost, links.dm.langInfo));
    // A startUpgrade of 1 or more is the player grade the row asks for; 0 asks for none.
    const bool locked = ud.startUpgrade >= 1 && links.dm.GetPlayerGrade() < ud.startUpgrade;
    parts->lockNode.SetActive(locked);
    // The whole condition before the question mark is one test: locked or too dear fades the row.
    // A balance equal to the price is enough and shows at full opacity.
    SetFade(locked || imsiPrice < upgradeCost ? faded : 1.0f);
}

// Covers the highest level and the grade but not the money, so that BuyLevel can answer a lack of
// money differently. The rules repeat those in DisplayUpgradeSlot and have to change with them.
bool UpgradeSlot::CanUpgrade() const {
    if (!parts) {
        return false;
    }
    const UpgradeData& ud = parts->upgradeData;
    const DM& dm = parts->links.dm;
    const int32_t level = StoredLevel();
    if (ud.maxUpgrade != 0 && level >= ud.maxUpgrade) {
        return false;
    }
    return !(ud.startUpgrade >= 1 && dm.GetPlayerGrade() < ud.startUpgrade);
}

// Does not check the balance; BuyLevel has done so just before. Each branch also refreshes the
// counter of the currency it took.
void UpgradeSlot::Pay(int64_t price) {
    const PanelLinks& links = parts->links;
    switch (parts->upgradeData.priceType) {
        case PriceType::DARKGEM:
            links.dm.SubDarkGem(price);
            links.ui.DisplayExcludeGold(DisplayType::DARKGEM, false);
            break;
        case PriceType::APPLE:
            links.dm.SubApple(price);
            links.ui.DisplayExcludeGold(DisplayType::APPLE, false);
            break;
        // GOLD arrives here, and its amount comes off the twigs that Balance counts for it.
        default:
            links.dm.SubTwig(price);
            links.ui.DisplayGold();
            break;
    }
}

void UpgradeSlot::Refuse() {
    const PanelLinks& links = parts->links;
    links.gm.PlayErrorSound();
    links.ui.BounceEffect(&parts->buyButton);
}

UpgradeSlot::Pass UpgradeSlot::BuyLevel() {
    // A locked or finished row ends silently, while a lack of money gives the error sound and a
    // bounce.
    if (!parts || !CanUpgrade()) {
        return Pass::Closed;
    }
    const PanelLinks& links = parts->links;
    // The record as it stands now: the balance may have changed since the slot was drawn.
    const int64_t price = PriceAt(StoredLevel());
    // The same strict comparison as in the drawing, so a row shown as affordable can be bought
    // with exactly its price.
    if (Balance() < price) {
        Refuse();
        return Pass::CannotPay;
    }
    Pay(price);
    // The price was fixed before this call; worked out after it, it would be that of the next
    // level. The hero's update and the redraw come later, once the new level is stored.
    links.dm.AddUpgradeLevel(upgradeIndex);
    if (Player* hero = links.gm.p) {
        hero->UpdateStatus(upgradeIndex);
    }
    // Rows without a grade requirement also count toward an achievement, numbered four above the
    // upgrade: upgrade 0 goes to 4, upgrade 3 to 7.
    if (parts->upgradeData.startUpgrade == 0) {
        links.dm.AddUpgradeArchivement(upgradeIndex + 4, 1);
    }
    parts->panel.DispalyAllUpgradeSlots();
    LoggingQuestCount(upgradeIndex);
    links.gm.PlayUpgradeSound();
    links.ui.BounceEffect(&parts->buyButton);
    return Pass::Bought;
}

engine::Routine UpgradeSlot::Upgrade() {
    // Buys first and waits afterwards, so a short tap gets one level. At the default 0.1 seconds,
    // holding for 0.35 seconds gets about four. The first refusal ends the routine, so the error
    // sounds once and not on each repeat.
    while (BuyLevel() == Pass::Bought) {
        co_await engine::Seconds{parts->panel.Tuning().repeatSeconds};
    }
}

void UpgradeSlot::UpgradeStart() {
    // Ends a loop left from an earlier press, so two of them cannot buy side by side.
    routines.Stop(purchase);
    purchase = routines.Start(Upgrade());
}

void UpgradeSlot::UpgradeStop() {
    routines.Stop(purchase);
    // Lets the click handler recognise the click that ends this press.
    releaseFrame = ctx().clock.FrameCount();
}

void UpgradeSlot::BuyOnce() {
    // While the held button's routine is buying, a click adds nothing of its own.
    if (!IsBuying()) {
        BuyLevel();
    }
}

void UpgradeSlot::LoggingQuestCount(int32_t nUpgradeIndex) {
    for (const QuestList& list : kUpgradeQuests) {
        // An upgrade without an entry in the table passes through without counting toward a quest.
        if (list.upgrade != nUpgradeIndex) {
            continue;
        }
        for (int32_t quest : list.quests) {
            // Each listed quest goes up by one per level bought: a level of upgrade 1 adds to six
            // quests, one of upgrade 9 to quest 39 alone.
            parts->links.dm.AddQuestComplateCount(quest, 1);
        }
    }
}
