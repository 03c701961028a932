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

template <class T>
T* Part(engine::Node& slot, const char* name) {
    engine::Node* n = slot.FindDescendant(name);
    return n != nullptr ? n->GetComponent<T>() : nullptr;
}

// The per-count step the panel shows: the hero's own from grade 80 is (grade - 68) x 10, the panel's x 7.
int64_t ShownPerCount(int32_t grade) {
    if (grade < 70) {
        return 1;
    }
    return static_cast<int64_t>(grade - 68) * (grade <= 79 ? 5 : 7);
}

void SetTextSize(engine::UiText* t, float size) {
    if (t == nullptr) {
        return;
    }
    t->fontSize = size;
    if (t->bestFit) {
        t->maxSize = size;
        t->minSize = std::min(t->minSize, size * 0.6f);
    }
}

}  // namespace

int32_t AxeSlot::BaseAxeDamage(int32_t grade, int32_t held, int32_t indexPerAxeDamage) {
    if (grade <= 0) {
        return held;
    }
    using engine::SatAdd;
    using engine::SatMul;
    const int64_t e = SatAdd(grade, SatMul(grade / 10, Player::GetAddIndexPerAxeindex(grade)));
    const int64_t base = SatAdd(SatMul(SatMul(indexPerAxeDamage, e), SatAdd(e, 1)) / 2, 1);
    const int64_t extra = SatMul(SatMul(SatAdd(e, 1), static_cast<int64_t>(held) - 1), ShownPerCount(grade));
    return engine::SatToInt32(SatAdd(SatAdd(base, extra), Player::GetUpperClassExtraDamage(grade)));
}

int32_t AxeSlot::DamagePercent(int32_t grade) {
    if (grade <= 69) {
        return engine::SatToInt32(3 * static_cast<int64_t>(grade) + 3);
    }
    // The extra share is the designers' table up to grade 89, then 100 for every grade above.
    const int64_t share = grade <= 89 ? Player::GetExtraPercentDamage(grade) : 100;
    const int64_t extra = share * (grade - 69);
    return engine::SatToInt32(extra + 2 * static_cast<int64_t>(grade) + 2);
}

float AxeSlot::LightningLimit(int32_t grade) {
    return std::min(static_cast<float>(grade) * 0.1f + 1.0f, 6.0f);
}

void AxeSlot::SetAxeDataOnce(int32_t nindex, const AxeData& naxeData, AxePanelUI& naxePanalUI, float slotSize,
                             const std::string& slotSprite) {
    index_ = nindex;
    axeData = &naxeData;
    panel = &naxePanalUI;
    engine::Node& n = node();
    nameText = Part<engine::UiText>(n, "AxeNameText");
    descText = Part<engine::UiText>(n, "AxeDescText");
    countText = Part<engine::UiText>(n, "AxeCountText");
    damageText = Part<engine::UiText>(n, "AxeDamageText");
    gradeText = Part<engine::UiText>(n, "AxeGradeText");
    equipText = Part<engine::UiText>(n, "AxeEquipText");
    frameImage = n.GetComponent<engine::UiImage>();
    axeImage = Part<engine::UiImage>(n, "AxeIcon");
    equipCheck = n.FindDescendant("AxeEquipCheck");
    const std::string suffix = std::to_string(nindex);
    equipButtonNode = n.FindDescendant("AxeEquipButton" + suffix);
    equipButton = equipButtonNode != nullptr ? equipButtonNode->GetComponent<engine::UiButton>() : nullptr;
    mergeButtonNode = n.FindDescendant("AxeMergeButton" + suffix);
    if (auto* rect = n.GetComponent<engine::RectTransform>()) {
        rect->sizeDelta.y = slotSize;
    }
    if (frameImage != nullptr) {
        frameImage->sprite = slotSprite;
    }
    if (gradeText != nullptr) {
        gradeText->text = Links() != nullptr ? Links()->dm.NumberToAlphabet(nindex) : std::string();
    }
    if (axeImage != nullptr) {
        axeImage->sprite = naxeData.axeIcon;
    }
    if (equipButton != nullptr) {
        equipButton->onClick.Subscribe([this] { EquipmentAxe(); });
    }
    if (auto* merge =
            mergeButtonNode != nullptr ? mergeButtonNode->GetComponent<engine::UiButton>() : nullptr) {
        merge->onPressDown.Subscribe([this] { MergeStart(); });
        merge->onPressUp.Subscribe([this] {
            fingerUpFrame = ctx().clock.FrameCount();
            MergeStop();
        });
        merge->onClick.Subscribe([this] { MergeClicked(); });
    }
}

const AxeLinks* AxeSlot::Links() const {
    return panel != nullptr ? panel->Links() : nullptr;
}

void AxeSlot::ApplySizes(float nameSize, float damageSize, float descSize, float countSize, float gradeSize) {
    SetTextSize(nameText, nameSize);
    SetTextSize(damageText, damageSize);
    SetTextSize(descText, descSize);
    SetTextSize(countText, countSize);
    SetTextSize(equipText, countSize);
    SetTextSize(Part<engine::UiText>(node(), "AxeMergeText"), countSize);
    SetTextSize(gradeText, gradeSize);
}

int32_t AxeSlot::GetBaseAxeDamage(int32_t axeIndex) {
    const AxeLinks* l = Links();
    int32_t held = 0;
    if (l != nullptr && axeIndex >= 0 &&
        static_cast<std::size_t>(axeIndex) < l->dm.gameData.axeCounts.size()) {
        held = l->dm.gameData.axeCounts[static_cast<std::size_t>(axeIndex)];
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
    const AxeLinks* l = Links();
    if (l == nullptr || axeData == nullptr) {
        return;
    }
    const auto& counts = l->dm.gameData.axeCounts;
    const int32_t held =
        static_cast<std::size_t>(index_) < counts.size() ? counts[static_cast<std::size_t>(index_)] : 0;
    if (held <= 0) {
        node().SetActive(false);
        return;
    }
    node().SetActive(true);
    const std::string& culture = l->dm.langInfo;
    if (nameText != nullptr) {
        nameText->text = axeData->Name(l->dm.GetLanguage());
    }
    if (damageText != nullptr) {
        damageText->text = "+" + engine::FormatNumberN0(GetBaseAxeDamage(index_), culture);
    }
    lightningLimit = LightningLimit(index_);
    if (descText != nullptr) {
        char lightning[32];
        std::snprintf(lightning, sizeof lightning, "%.1f", static_cast<double>(lightningLimit));
        descText->text = l->translations.FindNameData("axedamage") + " +" +
                         engine::FormatNumberN0(DamagePercent(index_), culture) + "%\n" +
                         l->translations.FindNameData("axelightning") + " " + lightning + "%";
    }
    if (countText != nullptr) {
        countText->text = engine::FormatNumberN0(held, culture);
    }
    if (axeImage != nullptr) {
        axeImage->color = engine::Color::White();
    }
    DisplayEquipmentState();
    const bool canMerge = CanMerge();
    if (countText != nullptr) {
        countText->color = canMerge ? mergeableColor : demergeableColor;
    }
    if (mergeButtonNode != nullptr) {
        mergeButtonNode->SetActive(canMerge);
    }
}

void AxeSlot::DisplayEquipmentState() {
    const AxeLinks* l = Links();
    if (l == nullptr) {
        return;
    }
    const bool equipped = l->dm.gameData.selectedAxeNumber == index_;
    if (equipCheck != nullptr) {
        equipCheck->SetActive(equipped);
    }
    if (equipButton != nullptr) {
        equipButton->interactable = !equipped;
    }
    if (equipText != nullptr) {
        equipText->text = l->translations.FindNameData(equipped ? "skinused" : "skinuse");
        equipText->color = equipped ? engine::Color::White() : demergeableColor;
    }
}

bool AxeSlot::CanMerge() const {
    const AxeLinks* l = Links();
    if (l == nullptr || panel == nullptr || index_ < 0) {
        return false;
    }
    const auto& counts = l->dm.gameData.axeCounts;
    const std::size_t grade = static_cast<std::size_t>(index_);
    const bool lastGrade = grade + 1 >= l->dm.axeDatas.size() || grade + 1 >= counts.size();
    const int32_t held = grade < counts.size() ? counts[grade] : 0;
    return !lastGrade && held >= (panel->hasMergeRecipe ? 4 : 6);
}

void AxeSlot::EquipmentAxe() {
    const AxeLinks* l = Links();
    if (l == nullptr || axeData == nullptr) {
        return;
    }
    l->dm.gameData.selectedAxeNumber = index_;
    panel->DispalyAllAxeSlots();
    l->hero.SetWeapon(*axeData);
    if (l->dm.TablesReady()) {
        SaveSystem::SaveGameDataToJson();
    }
    if (equipButtonNode != nullptr) {
        l->tweening.BounceEffect(*equipButtonNode);
    }
    l->gm.PlayChangeAxeSound();
    l->dm.AddQuestComplateCount(kAxeEquippedQuest, 1);
}

void AxeSlot::MergeOnce() {
    const AxeLinks* l = Links();
    l->dm.MergeAxe(index_);
    panel->DispalyAllAxeSlots();
    l->gm.PlayUpgradeSound();
    if (mergeButtonNode != nullptr) {
        l->tweening.BounceEffect(*mergeButtonNode);
    }
    l->dm.AddQuestComplateCount(QuestNumber::kAxeMerged, 1);
}

engine::Routine AxeSlot::MergeAxe() {
    while (CanMerge()) {
        MergeOnce();
        co_await engine::Seconds{kMergeRepeatSeconds};
    }
}

void AxeSlot::MergeStart() {
    routines.Stop(mergeRoutine);
    if (Links() != nullptr) {
        mergeRoutine = routines.Start(MergeAxe());
    }
}

void AxeSlot::MergeStop() {
    routines.Stop(mergeRoutine);
}

void AxeSlot::MergeClicked() {
    if (fingerUpFrame == ctx().clock.FrameCount()) {
        return;  // the finger's press already merged
    }
    if (Links() != nullptr && CanMerge()) {
        MergeOnce();
    }
}
