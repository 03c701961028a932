/*
 * Shows one grade of axe and lets the player equip it or merge it upward. The panel calls
 * SetAxeDataOnce once to bind the nodes and buttons, then DisplayAxeSlot whenever the data may
 * have changed. Equipping and merging write to the shared game data and then ask the panel to
 * redraw all slots, as one action can alter several of them. Holding the merge button runs a
 * repeating routine, while a click without a finger release merges once.
 */
#include "UI/AxeSlot.h"

#include <algorithm>
#include <cstdio>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "SaveSystem/SaveSystem.h"
#include "UI/AxeLinks.h"
#include "UI/AxePanelUI.h"
#include "UI/LayoutParts.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

// The quest that counts equipping an axe.
constexpr int32_t kAxeEquippedQuest = 12;

// The per-count step the panel shows: the hero's own from grade 80 is (grade - 68) x 10, the panel's x 7.
int64_t ShownPerCount(int32_t grade) {
    // Grade 69 gives 1, grade 70 gives 2 x 5 = 10, grade 79 gives 11 x 5 = 55 and grade 80 gives
    // 12 x 7 = 84.
    if (grade < 70) {
        return 1;
    }
    return static_cast<int64_t>(grade - 68) * (grade <= 79 ? 5 : 7);
}

void SetTextSize(engine::UiText& t, float size) {
    t.fontSize = size;
    if (t.bestFit) {
        t.maxSize = size;
        t.minSize = std::min(t.minSize, size * 0.6f);
    }
}

}  // namespace

// With indexPerAxeDamage 2, grade 5 and 3 held, e is 5, base is 2 x 5 x 6 / 2 + 1 = 31 and extra
// is 6 x 2 x 1 = 12, so the result is 43 plus the upper-class extra. The saturating maths stops at
// the limit where plain integers would overflow.
int32_t AxeSlot::BaseAxeDamage(int32_t grade, int32_t held, int32_t indexPerAxeDamage) {
    if (grade <= 0) {
        return held;
    }
    using engine::SatAdd;
    using engine::SatMul;
    // Every full ten grades push the index further: grade 25 counts as 25 plus twice the added
    // index for that grade.
    const int64_t e = SatAdd(grade, SatMul(grade / 10, Player::GetAddIndexPerAxeindex(grade)));
    const int64_t base = SatAdd(SatMul(SatMul(indexPerAxeDamage, e), SatAdd(e, 1)) / 2, 1);
    const int64_t extra = SatMul(SatMul(SatAdd(e, 1), static_cast<int64_t>(held) - 1), ShownPerCount(grade));
    return engine::SatToInt32(SatAdd(SatAdd(base, extra), Player::GetUpperClassExtraDamage(grade)));
}

// Grade 69 gives 3 x 69 + 3 = 210. From grade 70 the slope drops to 2 per grade and the share is
// added: grade 90 gives 100 x 21 + 182 = 2282.
int32_t AxeSlot::DamagePercent(int32_t grade) {
    if (grade <= 69) {
        return engine::SatToInt32(3 * static_cast<int64_t>(grade) + 3);
    }
    // The extra share is the designers' table up to grade 89, then 100 for every grade above.
    const int64_t share = grade <= 89 ? Player::GetExtraPercentDamage(grade) : 100;
    const int64_t extra = share * (grade - 69);
    return engine::SatToInt32(extra + 2 * static_cast<int64_t>(grade) + 2);
}

// Grade 0 gives 1.0, grade 20 gives 3.0, and from grade 50 on the result stays at 6.0.
float AxeSlot::LightningLimit(int32_t grade) {
    return std::min(static_cast<float>(grade) * 0.1f + 1.0f, 6.0f);
}

// To be called once per slot, since each successful call subscribes the buttons again. A missing
// node returns false before anything is stored in parts or subscribed.
bool AxeSlot::SetAxeDataOnce(int32_t nindex, const AxeData& naxeData, AxePanelUI& naxePanalUI,
                             const AxeLinks& links, float slotSize, const std::string& slotSprite) {
    index_ = nindex;
    engine::Node& n = node();
    LayoutParts find(n, "axe panel", "ui/axe_slot.json");
    auto* nameText = find.Get<engine::UiText>("AxeNameText");
    auto* descText = find.Get<engine::UiText>("AxeDescText");
    auto* countText = find.Get<engine::UiText>("AxeCountText");
    auto* damageText = find.Get<engine::UiText>("AxeDamageText");
    auto* gradeText = find.Get<engine::UiText>("AxeGradeText");
    auto* equipText = find.Get<engine::UiText>("AxeEquipText");
    auto* mergeText = find.Get<engine::UiText>("AxeMergeText");
    auto* frameImage = find.Own<engine::UiImage>();
    auto* rect = find.Own<engine::RectTransform>();
    auto* axeImage = find.Get<engine::UiImage>("AxeIcon");
    engine::Node* equipCheck = find.Node("AxeEquipCheck");
    const std::string suffix = std::to_string(nindex);
    engine::Node* equipButtonNode = find.Node("AxeEquipButton" + suffix);
    auto* equipButton = find.Get<engine::UiButton>("AxeEquipButton" + suffix);
    engine::Node* mergeButtonNode = find.Node("AxeMergeButton" + suffix);
    auto* merge = find.Get<engine::UiButton>("AxeMergeButton" + suffix);
    if (!find.Complete()) {
        return false;
    }
    parts.emplace(Parts{links, naxePanalUI, naxeData, *nameText, *descText, *countText, *damageText,
                        *gradeText, *equipText, *mergeText, *axeImage, *equipCheck, *equipButtonNode,
                        *equipButton, *mergeButtonNode});
    rect->sizeDelta.y = slotSize;
    frameImage->sprite = slotSprite;
    gradeText->text = links.dm.NumberToAlphabet(nindex);
    axeImage->sprite = naxeData.axeIcon;
    equipButton->onClick.Subscribe([this] { EquipmentAxe(); });
    // A press starts the repeating merge and the release stops it. The release also records its
    // frame, which lets MergeClicked recognise the click belonging to that same press.
    merge->onPressDown.Subscribe([this] { MergeStart(); });
    merge->onPressUp.Subscribe([this] {
        fingerUpFrame = ctx().clock.FrameCount();
        MergeStop();
    });
    merge->onClick.Subscribe([this] { MergeClicked(); });
    return true;
}

void AxeSlot::ApplySizes(float nameSize, float damageSize, float descSize, float countSize, float gradeSize) {
    if (!parts) {
        return;
    }
    SetTextSize(parts->nameText, nameSize);
    SetTextSize(parts->damageText, damageSize);
    SetTextSize(parts->descText, descSize);
    SetTextSize(parts->countText, countSize);
    SetTextSize(parts->equipText, countSize);
    SetTextSize(parts->mergeText, countSize);
    SetTextSize(parts->gradeText, gradeSize);
}

// Also refreshes the slot's damage fields, so it isn't a plain getter. An index outside the counts
// is treated as none held.
int32_t AxeSlot::GetBaseAxeDamage(int32_t axeIndex) {
    int32_t held = 0;
    if (parts && axeIndex >= 0 &&
        static_cast<std::size_t>(axeIndex) < parts->links.dm.gameData.axeCounts.size()) {
        held = parts->links.dm.gameData.axeCounts[static_cast<std::size_t>(axeIndex)];
    }
    addAxeDamagePerTen = axeIndex / 10;
    addAxeIndexPerTen = engine::SatToInt32(
        engine::SatMul(addAxeDamagePerTen, Player::GetAddIndexPerAxeindex(std::max(axeIndex, 0))));
    upperClassExtraDamage = Player::GetUpperClassExtraDamage(axeIndex);
    const int64_t e = static_cast<int64_t>(axeIndex) + addAxeIndexPerTen;
    baseDamage = engine::SatToInt32(
        engine::SatAdd(engine::SatMul(engine::SatMul(indexPerAxeDamage, e), e + 1) / 2, 1));
    return BaseAxeDamage(axeIndex, held, indexPerAxeDamage);
}

void AxeSlot::DisplayAxeSlot() {
    if (!parts) {
        return;
    }
    const AxeLinks& l = parts->links;
    const auto& counts = l.dm.gameData.axeCounts;
    const int32_t held =
        static_cast<std::size_t>(index_) < counts.size() ? counts[static_cast<std::size_t>(index_)] : 0;
    // A slot with no axes hides itself but stays in the panel's list, so a later redraw brings it
    // back once one is held.
    if (held <= 0) {
        node().SetActive(false);
        return;
    }
    node().SetActive(true);
    const std::string& culture = l.dm.langInfo;
    parts->nameText.text = parts->axeData.Name(l.dm.GetLanguage());
    parts->damageText.text = "+" + engine::FormatNumberN0(GetBaseAxeDamage(index_), culture);
    lightningLimit = LightningLimit(index_);
    char lightning[32];
    std::snprintf(lightning, sizeof lightning, "%.1f", static_cast<double>(lightningLimit));
    parts->descText.text = l.translations.FindNameData("axedamage") + " +" +
                           engine::FormatNumberN0(DamagePercent(index_), culture) + "%\n" +
                           l.translations.FindNameData("axelightning") + " " + lightning + "%";
    parts->countText.text = engine::FormatNumberN0(held, culture);
    parts->axeImage.color = engine::Color::White();
    DisplayEquipmentState();
    const bool canMerge = CanMerge();
    parts->countText.color = canMerge ? mergeableColor : demergeableColor;
    parts->mergeButtonNode.SetActive(canMerge);
}

void AxeSlot::DisplayEquipmentState() {
    if (!parts) {
        return;
    }
    // The equipped slot's button is disabled, so the grade in use can't be equipped again from
    // here.
    const bool equipped = parts->links.dm.gameData.selectedAxeNumber == index_;
    parts->equipCheck.SetActive(equipped);
    parts->equipButton.interactable = !equipped;
    parts->equipText.text = parts->links.translations.FindNameData(equipped ? "skinused" : "skinuse");
    parts->equipText.color = equipped ? engine::Color::White() : demergeableColor;
}

bool AxeSlot::CanMerge() const {
    if (!parts || index_ < 0) {
        return false;
    }
    const DM& dm = parts->links.dm;
    const auto& counts = dm.gameData.axeCounts;
    const std::size_t grade = static_cast<std::size_t>(index_);
    // Merging needs a next grade, with both a table row and a count entry for it, so the last
    // grade never merges. Below that, 5 held axes are enough with the recipe and one short without
    // it.
    const bool lastGrade = grade + 1 >= dm.axeDatas.size() || grade + 1 >= counts.size();
    const int32_t held = grade < counts.size() ? counts[grade] : 0;
    return !lastGrade && held >= (parts->panel.hasMergeRecipe ? 4 : 6);
}

void AxeSlot::EquipmentAxe() {
    if (!parts) {
        return;
    }
    const AxeLinks& l = parts->links;
    // Has to be set before the redraw, because each slot compares its own grade with this number
    // to show its check mark.
    l.dm.gameData.selectedAxeNumber = index_;
    parts->panel.DispalyAllAxeSlots();
    l.hero.SetWeapon(parts->axeData);
    if (l.dm.TablesReady()) {
        SaveSystem::SaveGameDataToJson();
    }
    l.tweening.BounceEffect(parts->equipButtonNode);
    l.gm.PlayChangeAxeSound();
    l.dm.AddQuestComplateCount(kAxeEquippedQuest, 1);
}

// Doesn't check anything itself: callers must have seen CanMerge() return true, which also
// guarantees that parts is set.
void AxeSlot::MergeOnce() {
    const AxeLinks& l = parts->links;
    l.dm.MergeAxe(index_);
    parts->panel.DispalyAllAxeSlots();
    l.gm.PlayUpgradeSound();
    l.tweening.BounceEffect(parts->mergeButtonNode);
    l.dm.AddQuestComplateCount(QuestNumber::kAxeMerged, 1);
}

engine::Routine AxeSlot::MergeAxe() {
    // The first merge comes before any wait. The condition is tested again after each pause, so
    // the routine ends by itself when too few axes are left.
    while (CanMerge()) {
        MergeOnce();
        co_await engine::Seconds{kMergeRepeatSeconds};
    }
}

void AxeSlot::MergeStart() {
    // Stopping the earlier routine first keeps two of them from merging this grade at once.
    routines.Stop(mergeRoutine);
    if (parts) {
        mergeRoutine = routines.Start(MergeAxe());
    }
}

void AxeSlot::MergeStop() {
    routines.Stop(mergeRoutine);
}

// Relies on the release being reported before the click in the same frame. Without the frame
// check, a short tap would merge twice.
void AxeSlot::MergeClicked() {
    if (fingerUpFrame == ctx().clock.FrameCount()) {
        return;  // the finger's press already merged
    }
    if (parts && CanMerge()) {
        MergeOnce();
    }
}
