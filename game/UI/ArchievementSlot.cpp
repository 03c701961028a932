/*
 * Draws one achievement record as a card and pays out its rewards, either one by one or all
 * together for the panel's claim-all. The record is fetched anew for each operation, while the
 * weight level is kept from the last redraw, so a payment matches the amount on the button. A
 * press starts a repeating routine around ClaimOne and the release stops it; a click without a
 * finger goes through ClaimOnce. Both ways of claiming end in a redraw, which also refreshes the
 * panel's notice mark.
 */
#include "UI/ArchievementSlot.h"

#include <algorithm>
#include <string>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "SaveSystem/Serialized/ArchievementData.h"
#include "Types/CoinType.h"
#include "UI/AchievementPanelUI.h"
#include "UI/LayoutParts.h"
#include "UI/PanelLinks.h"
#include "UI/UIManager.h"
#include "engine/core/Color.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kSlotLayout = "ui/achievement_slot.json";
constexpr const char* kReadyFill = "sprites/ui/achievement/fill_ready.svg";
constexpr const char* kWaitFill = "sprites/ui/achievement/fill_wait.svg";
constexpr const char* kReadyButton = "sprites/ui/panels/button_green.svg";
constexpr const char* kWaitButton = "sprites/ui/panels/button_grey.svg";
// A card's edge and face, and both as they look at the faded opacity over the list behind them.
constexpr engine::Color kReadyEdge = engine::Color::FromRgba8(0xC9, 0xA4, 0x6C);
constexpr engine::Color kReadyFace = engine::Color::FromRgba8(0xFB, 0xF1, 0xDA);
// Worked out for kNotReadyAlpha = 0.6 over a backdrop whose red is about 231: the edge gives 0.6 *
// 201 + 0.4 * 231 = 213 (0xD5). The face below gives 0.6 * 251 + 0.4 * 231 = 243 (0xF3). A change
// of that opacity needs new colours here.
constexpr engine::Color kFadedEdge = engine::Color::FromRgba8(0xD5, 0xB6, 0x83);
constexpr engine::Color kFadedFace = engine::Color::FromRgba8(0xF3, 0xE5, 0xC5);

}  // namespace

bool ArchievementSlot::SetArchievementDataOnce(int32_t nIndex, AchievementPanelUI& aui,
                                               const PanelLinks& links) {
    index = nIndex;
    const std::string n = std::to_string(nIndex);
    // The layout's "{i}" was replaced by this same number before the nodes were made, so the names
    // below match only when nIndex is the number the slot was built with.
    LayoutParts find(node(), "achievement panel", kSlotLayout);
    auto* nameText = find.Get<engine::UiText>("AchievementName" + n);
    auto* progressText = find.Get<engine::UiText>("AchievementProgress" + n);
    auto* gemText = find.Get<engine::UiText>("AchievementGem" + n);
    auto* levelText = find.Get<engine::UiText>("AchievementLevel" + n);
    auto* bar = find.Get<engine::UiSlider>("AchievementBar" + n);
    auto* fill = find.Get<engine::UiImage>("AchievementFill" + n);
    engine::Node* buttonNode = find.Node("AchievementClaimButton" + n);
    auto* button = find.Get<engine::UiButton>("AchievementClaimButton" + n);
    auto* buttonLook = find.Get<engine::UiImage>("AchievementClaimButton" + n);
    auto* fade = find.Get<engine::CanvasGroup>("AchievementSlotBody" + n);
    auto* card = find.Own<engine::UiImage>();
    auto* face = find.Get<engine::UiImage>("AchievementSlotFace" + n);
    if (!find.Complete()) {
        return false;
    }
    // Parts holds references to the panel and to its links, so both must stay alive as long as the
    // slot is used.
    parts.emplace(Parts{links, aui, *progressText, *gemText, *levelText, *bar, *fill, *buttonLook,
                        *buttonNode, *fade, *card, *face});
    const auto& rows = links.dm.archieveInitDatas;
    const auto row = static_cast<std::size_t>(nIndex);
    // A record without a row in the initial data gets an empty name instead of a read past the
    // end.
    nameText->text = row < rows.size() ? rows[row].Name(links.dm.GetLanguage()) : std::string();
    button->onPressDown.Subscribe([this] { StartGetArchievementReward(); });
    button->onPressUp.Subscribe([this] { StopGetArchievementReward(); });
    button->onClick.Subscribe([this] {
        // StopGetArchievementReward notes the frame of the release. A click in that same frame
        // belongs to the finger, and claiming again would pay twice for one tap.
        if (releaseFrame == ctx().clock.FrameCount()) {
            return;  // a finger's click: its press claimed already
        }
        ClaimOnce();
    });
    DisplayArchievementData();
    return true;
}

ArchievementData* ArchievementSlot::Record() {
    // Null both before the slot is bound and when DM has no such record, so callers test one
    // pointer for both.
    return parts ? parts->links.dm.GetArchievementData(index) : nullptr;
}

bool ArchievementSlot::RewardReady() {
    const ArchievementData* record = Record();
    return record != nullptr && record->RewardState();
}

int32_t ArchievementSlot::RewardGems() {
    const ArchievementData* record = Record();
    const bool weighted = record != nullptr && record->hasWeight;
    // With weight level 3 a reward pays 5 + 3 = 8 gems; without weight it pays 5. The sum is made
    // in 64 bits and cut to the int32 range, so a very high level cannot wrap.
    return weighted ? engine::SatToInt32(static_cast<int64_t>(kBaseGems) + weightLevel) : kBaseGems;
}

void ArchievementSlot::DisplayArchievementData() {
    ArchievementData* record = Record();
    if (record == nullptr) {
        return;
    }
    const DM& dm = parts->links.dm;
    const int32_t next = record->GetCurrentRewardCount();
    parts->progressText.text = engine::FormatNumberN0(record->count, dm.langInfo) + " / " +
                               engine::FormatNumberN0(next, dm.langInfo);
    // Must be set before RewardGems is called on the next line, which reads this member and not
    // the record's level.
    weightLevel = record->hasWeight ? record->GetWeightLevel() : 0;
    parts->gemText.text = engine::FormatNumberN0(RewardGems(), dm.langInfo);
    // Rewards paid so far: the weight level counts them, and so does the paid count over the unit.
    const int64_t paid = record->hasWeight ? weightLevel
                                           : static_cast<int64_t>(record->rewardedCount) /
                                                 std::max<int64_t>(record->rewardUnit, 1);
    parts->levelText.text = "LV. " + engine::FormatNumberN0(paid, dm.langInfo);

    // Progress since the last paid reward. Without weight, a unit of 10, 30 already rewarded and a
    // count of 37 give "LV. 3" and a bar at 7 of 10.
    const int64_t done = static_cast<int64_t>(record->count) - record->rewardedCount;
    const int64_t span = record->hasWeight ? static_cast<int64_t>(next) - record->rewardedCount
                                           : static_cast<int64_t>(record->rewardUnit);
    parts->bar.minValue = 0.0f;
    // At least 1, so the bar's range never collapses to zero when the next threshold equals the
    // rewarded count.
    parts->bar.maxValue = static_cast<float>(std::max<int64_t>(span, 1));
    parts->bar.SetValueWithoutNotify(static_cast<float>(std::max<int64_t>(done, 0)));
    // An empty bar shows no fill at all: the fill's rounded ends would stand as a stray sliver.
    parts->fill.node().SetActive(done > 0);

    const bool ready = record->RewardState();
    parts->fade.alpha = ready ? 1.0f : kNotReadyAlpha;
    // The card stays solid and takes the faded colours instead: a see-through card would be blended
    // pixel by pixel on every frame of a scroll.
    parts->card.color = ready ? kReadyEdge : kFadedEdge;
    parts->face.color = ready ? kReadyFace : kFadedFace;
    parts->fill.sprite = ready ? kReadyFill : kWaitFill;
    parts->buttonLook.sprite = ready ? kReadyButton : kWaitButton;
    // Each slot asks for this after its own redraw, so redrawing the whole list refreshes the mark
    // once per slot.
    parts->panel.DisplayArchievementNotice();
}

bool ArchievementSlot::ClaimOne() {
    ArchievementData* record = Record();
    if (record == nullptr || !record->RewardState()) {
        return false;
    }
    const PanelLinks& links = parts->links;
    // Recorded before the amount is read. RewardGems works from the weightLevel of the last
    // redraw, so the payment is still what the button showed, provided no redraw comes in between.
    record->AddRewardCount();
    const int32_t gems = RewardGems();
    links.dm.AddEarnedGemByArchievement(gems);
    coinCount = gems;
    links.gm.PlayGemSound();
    // The gems are credited when the link lands on the HUD's counter.
    if (SpawnManager* spawner = links.gm.spawnManager) {
        spawner->SpawnCoinLink(CoinType::ARCHIVEMENTGEM, &parts->rewardButton, gems);
    }
    links.ui.BounceEffect(&parts->rewardButton);
    // Brings weightLevel up to date, so the next claim in a held press pays the new amount.
    DisplayArchievementData();
    return true;
}

engine::Routine ArchievementSlot::GetArchievementReward() {
    // The claim comes before the wait, so a short tap still gets its reward. Five rewards in a row
    // take four waits, about 0.4 seconds, and the loop ends by itself when none is ready.
    while (ClaimOne()) {
        co_await engine::Seconds{kRepeatSeconds};
    }
}

void ArchievementSlot::StartGetArchievementReward() {
    // claim remembers a single routine; a second press without a release would otherwise leave the
    // first loop running with no id to stop it.
    routines.Stop(claim);
    claim = routines.Start(GetArchievementReward());
}

void ArchievementSlot::StopGetArchievementReward() {
    routines.Stop(claim);
    releaseFrame = ctx().clock.FrameCount();
}

void ArchievementSlot::ClaimOnce() {
    // While a finger's routine runs it does the claiming, and a script's press in that time is
    // dropped.
    if (!IsClaiming()) {
        ClaimOne();
    }
}

int64_t ArchievementSlot::GetArchievementRewardAll() {
    ArchievementData* record = Record();
    if (record == nullptr) {
        return 0;
    }
    // Every reward of one claim pays what the slot showed before it, as the button promised.
    const int64_t each = RewardGems();
    // Has to follow the reading of the amount above. If it records 3 rewards at 7 gems each, the
    // slot returns 21.
    const int64_t rewards = record->AddAllRewardCounts();
    const int64_t gems = engine::SatMul(rewards, each);
    // With nothing recorded the statistic and the flying link are skipped, but the slot is still
    // redrawn and 0 returned.
    if (gems > 0) {
        const PanelLinks& links = parts->links;
        links.dm.AddEarnedGemByArchievement(engine::SatToInt32(gems));
        // Only a sight: the caller credits these gems with the rest of the claim, in one change.
        if (SpawnManager* spawner = links.gm.spawnManager) {
            spawner->SpawnCoinLink(CoinType::GEM, &parts->rewardButton, gems);
        }
    }
    DisplayArchievementData();
    return gems;
}
