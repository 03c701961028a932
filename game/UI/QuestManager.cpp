/*
 * Runs the HUD's quest bar: it shows the current quest with its progress and reward, pays the
 * reward on a claim and moves on to the next quest. Start finds the managers and the bar's
 * widgets, then ties QuestTrigger to the game manager's quest event. Each refresh takes the
 * current row from the data manager, fills the count of a quest whose stat is at its limit, and
 * redraws. A claim pays, advances the index and runs the same refresh. Two optionals decide how
 * much happens: without `links` no quest is handled, and without `parts` the quest logic still
 * runs but nothing is drawn.
 */
#include "UI/QuestManager.h"

#include <array>
#include <string>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Types/CoinType.h"
#include "Types/GiftType.h"
#include "UI/PanelLinks.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

// The reward pictures: gem, apple, box of axes, box of better axes.
constexpr const char* kGemPicture = "sprites/pickups/gem.svg";
constexpr const char* kApplePicture = "sprites/pickups/apple.svg";
constexpr const char* kBoxPicture = "sprites/ui/offer_box.svg";
constexpr const char* kUpBoxPicture = "sprites/ui/offer_upbox.svg";

// A quest still running is drawn faded and cannot be claimed.
constexpr float kQuestingAlpha = 0.6f;
// A box reward of exactly this many boxes opens the ten-box kind; any other amount opens fifty.
constexpr int32_t kTenBoxes = 10;

// The designed sizes of the bar's texts (Korean and Chinese), and the English and Japanese ones.
struct TextSizes {
    float name;
    float desc;
    float progress;
    float button;
};
constexpr TextSizes kDesigned{17.0f, 14.0f, 15.0f, 15.0f};

// Starts from the designed sizes and overrides only what a language needs, so a language code not
// tested here gets the Korean and Chinese sizes. The progress text stays at 15 in every language.
TextSizes SizesFor(int32_t language) {
    TextSizes s = kDesigned;
    if (language == 2) {  // English runs long: smaller name, description and button
        s.name = 16.0f;
        s.desc = 13.0f;
        s.button = 13.0f;
    } else if (language == 3) {
        // The description is larger than designed here, 16 against 14, while the name is smaller
        // and the button keeps its 15.
        s.name = 16.0f;
        s.desc = 16.0f;
    }
    return s;
}

// Points added to the name, progress and description, and to the button, on each screen shape.
struct SizeChange {
    float texts;
    float button;
};

// The change is added to the language's size. English on LONGLONG gives a name of 16 - 1 = 15 and
// a button of 13 - 2 = 11.
SizeChange ChangeFor(ScreenType type) {
    switch (type) {
        case ScreenType::RECT:
            return {2.0f, 2.0f};
        case ScreenType::SMALLRECT:
            return {1.0f, 1.0f};
        case ScreenType::LONG:
            return {-1.0f, -1.0f};
        case ScreenType::LONGLONG:
            return {-1.0f, -2.0f};
        case ScreenType::NORMAL:
            break;
    }
    return {0.0f, 0.0f};
}

// The wanted size becomes the upper bound of the fit and 60% of it the lower one, so a text of 15
// may shrink down to 9.
void Size(engine::UiText& t, float value) {
    t.fontSize = value;
    t.maxSize = value;
    t.minSize = value * 0.6f;
    t.bestFit = true;  // a long name or description shrinks inside its box
}

// Null stands both for a missing node and for a node without a T, which lets SetCache test the
// bar's parts in a single condition.
template <class T>
T* Part(engine::Node& root, const char* name) {
    engine::Node* n = root.FindDescendant(name);
    return n != nullptr ? n->GetComponent<T>() : nullptr;
}

}  // namespace

// The distance along x between the bar's resting and slid-out places, in the units of its anchored
// position. NORMAL gets the 430 after the switch.
float QuestManager::SlideOffsetFor(ScreenType type) {
    switch (type) {
        case ScreenType::RECT:
            return 583.0f;
        case ScreenType::SMALLRECT:
            return 488.0f;
        case ScreenType::LONG:
            return 383.0f;
        case ScreenType::LONGLONG:
            return 352.0f;
        case ScreenType::NORMAL:
            break;
    }
    return 430.0f;
}

// True when the thing the quest asks for cannot be raised any further, so playing on would not
// complete it. CheckMaxLimitQuest then fills the count instead. NORMAL quests have no such limit.
bool QuestManager::AtStatLimit(QuestType type, const DM& dm) {
    switch (type) {
        case QuestType::CRITICALCHANCE:
            return dm.IsOverupgradeCritical();
        case QuestType::POWERSWINGCHACE:
            return dm.IsOverupgradePowerswing();
        case QuestType::GETARTIFACT:
            return dm.IsArtifactMax();
        case QuestType::ENHANCEDLIGHTNING:
            return dm.IsOverupgradeEnhancedLightning();
        case QuestType::CRITICALMULTIPLIER:
            return dm.IsOverupgradeCriticalMutiplier();
        case QuestType::NORMAL:
            break;
    }
    return false;
}

// The order matters: SetCache must fill `links` before the language and screen type are read, and
// both must be known before the sizes are set and the quest's texts are drawn. If SetCache fails,
// nothing is subscribed.
void QuestManager::Start() {
    if (!SetCache()) {
        return;
    }
    language = links->dm.GetLanguage();
    screenType = links->gm.screenType;
    SetClaimable(false);
    if (parts) {
        parts->claim.onClick.Subscribe([this] { GetQuestReward(); });
        if (engine::Node* tab = parts->bar.FindDescendant("QuestSlideButton")) {
            if (auto* b = tab->GetComponent<engine::UiButton>()) {
                b->onClick.Subscribe([this] { ToggleSlider(); });
            }
        }
        // The resting place is read once, before any slide. ToggleSlider works out both positions
        // from it, so repeated toggles do not add up.
        homeX = parts->rect.AnchoredPosition().x;
    }
    questSubscription = links->gm.onUpdateQuestDisplay.Subscribe([this] { QuestTrigger(); });
    SetScreenResolution();
    SetFont();
    // Shows the current quest at once instead of waiting for the first event.
    QuestTrigger();
}

// If Start failed, `links` is empty and there is no subscription to remove. The subscribed lambda
// holds `this`, so it must not outlive this object while the game manager lives on.
void QuestManager::OnDestroy() {
    // The game manager may have gone first when the scene is torn down; its events went with it.
    if (links && GM::inst == &links->gm) {
        links->gm.onUpdateQuestDisplay.Unsubscribe(questSubscription);
    }
}

// The result speaks for the managers alone. A missing or incomplete bar still returns true, with
// `parts` left empty, so Start goes on and subscribes.
bool QuestManager::SetCache() {
    engine::Scene& scene = *ctx().scene;
    const std::optional<PanelLinks> panel = PanelLinks::Find(scene, "quest bar");
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    SpawnManager* spawner = scene.FindComponent<SpawnManager>(true);
    if (!panel || tweening == nullptr || spawner == nullptr) {
        engine::LogError("quest bar: a manager is missing; quests are counted but not shown or paid");
        return false;
    }
    links.emplace(Links{panel->gm, panel->dm, panel->ui, panel->translations, *tweening, *spawner});

    // The bar is part of the HUD; a scene without a screen has none, and the quests only count.
    engine::Node* bar = scene.FindNode("QuestBar");
    if (bar == nullptr) {
        return true;
    }
    auto* rect = engine::RectTransform::Of(*bar);
    auto* group = bar->GetComponent<engine::CanvasGroup>();
    auto* icon = Part<engine::UiImage>(*bar, "QuestRewardIcon");
    auto* reward = Part<engine::UiText>(*bar, "QuestRewardText");
    auto* name = Part<engine::UiText>(*bar, "QuestNameText");
    auto* progress = Part<engine::UiText>(*bar, "QuestProgressText");
    auto* desc = Part<engine::UiText>(*bar, "QuestDescText");
    auto* buttonText = Part<engine::UiText>(*bar, "QuestClaimText");
    engine::Node* button = bar->FindDescendant("QuestClaimButton");
    auto* claim = button != nullptr ? button->GetComponent<engine::UiButton>() : nullptr;
    // `button` needs no test of its own: `claim` is non-null only when the button's node was
    // found, so the node can be dereferenced below.
    if (!rect || !group || !icon || !reward || !name || !progress || !desc || !buttonText || !claim) {
        engine::LogError("quest bar: the HUD's quest bar lacks one of its parts; it stays hidden");
        bar->SetActive(false);
        return true;
    }
    // Filled only once every part is found, so a method that has tested `parts` can use its
    // members without further checks.
    parts.emplace(
        Bar{*bar, *rect, *group, *icon, *reward, *name, *progress, *desc, *buttonText, *button, *claim});
    return true;
}

// Each size is the language's base plus the screen's change: a Korean name on RECT is 17 + 2 = 19.
// The slide distance is set even without a bar. The reward text is not resized here, though
// SetFont does give it the font.
void QuestManager::SetScreenResolution() {
    offmin_x = SlideOffsetFor(screenType);
    if (!parts) {
        return;
    }
    const TextSizes sizes = SizesFor(language);
    const SizeChange change = ChangeFor(screenType);
    Size(parts->nameText, sizes.name + change.texts);
    Size(parts->descText, sizes.desc + change.texts);
    Size(parts->progressText, sizes.progress + change.texts);
    Size(parts->buttonText, sizes.button + change.button);
}

void QuestManager::SetFont() {
    if (!parts) {
        return;
    }
    for (engine::UiText* t :
         {&parts->rewardText, &parts->nameText, &parts->progressText, &parts->descText, &parts->buttonText}) {
        links->translations.SetFont(*t);
    }
}

// The one refresh path, used by Start, by the game manager's event and after a claim. hasQuest
// must be tested first, because the quest index is then used on the table without a bounds check.
void QuestManager::QuestTrigger() {
    if (!links) {
        return;
    }
    DM& dm = links->dm;
    if (!dm.hasQuest()) {
        // Every quest is done (or the table has fewer rows than the record's index): the bar stays away.
        currentQuestDatas = nullptr;
        SetClaimable(false);
        if (parts) {
            parts->bar.SetActive(false);
        }
        return;
    }
    // A pointer into the data manager's table, not a copy. It is taken again at each refresh,
    // since the index may have moved.
    currentQuestDatas = &dm.questDatas[static_cast<std::size_t>(dm.GetQuestIndex())];
    if (parts) {
        parts->bar.SetActive(true);
        links->tweening.BounceEffect(parts->bar);
    }
    // Comes before DisplayQuest so that the ready state and the count are read after any
    // correction.
    CheckMaxLimitQuest();
    DisplayQuest();
}

// Sets the saved count to the goal when the quest's stat is at its limit: with 7 of 10 done, the
// count becomes 10. Other quests are left alone.
void QuestManager::CheckMaxLimitQuest() {
    if (!links || currentQuestDatas == nullptr) {
        return;
    }
    DM& dm = links->dm;
    if (!AtStatLimit(currentQuestDatas->questType, dm)) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(dm.GetQuestIndex());
    // The saved counts are a separate list from the quest table, so the index is checked against
    // their size too. As the test is for inequality, a count above the goal is also brought back
    // to it.
    if (index < dm.gameData.questComplateCount.size() &&
        dm.gameData.questComplateCount[index] != currentQuestDatas->questCompleteCount) {
        // Kept with the next save, as the progress it stands for is already in the record.
        dm.gameData.questComplateCount[index] = currentQuestDatas->questCompleteCount;
    }
}

void QuestManager::DisplayQuest() {
    if (!links || currentQuestDatas == nullptr) {
        return;
    }
    // Read once, so the button's state, the bar's alpha and the label agree within one refresh.
    const bool ready = links->dm.ReadyQuestReward();
    SetClaimable(ready);
    if (!parts) {
        return;
    }
    const QuestData& row = *currentQuestDatas;
    SetPriceIcon(row.priceType);
    parts->rewardText.text = "x " + std::to_string(row.rewardPrice);
    parts->nameText.text = row.Name(language);
    parts->descText.text = row.Desc(language);
    parts->progressText.text = std::to_string(links->dm.GetCurrentQuestIndexComplateCount()) + " / " +
                               std::to_string(row.questCompleteCount);
    parts->group.alpha = ready ? 1.0f : kQuestingAlpha;
    parts->buttonText.text = links->translations.FindNameData(ready ? "questreward" : "questing");
    parts->buttonText.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void QuestManager::SetClaimable(bool on) {
    if (parts) {
        parts->claim.interactable = on;
    }
}

void QuestManager::SetPriceIcon(PriceType pt) {
    if (!parts) {
        return;
    }
    switch (pt) {
        case PriceType::APPLE:
            parts->rewardIcon.sprite = kApplePicture;
            break;
        case PriceType::GEM:
            parts->rewardIcon.sprite = kGemPicture;
            break;
        case PriceType::BOX:
            parts->rewardIcon.sprite = kBoxPicture;
            break;
        case PriceType::UPBOX:
            parts->rewardIcon.sprite = kUpBoxPicture;
            break;
        case PriceType::GOLD:
        case PriceType::DARKGEM:
            break;  // no picture of its own: the last one stays
    }
}

// Pays first, then advances, then refreshes. EarnedQuestReward reads the claimed row through
// currentQuestDatas, which QuestTrigger replaces or clears, so the refresh has to come last.
void QuestManager::GetQuestReward() {
    if (!links || currentQuestDatas == nullptr || !links->dm.ReadyQuestReward()) {
        return;  // a stale press after the bar moved on pays nothing
    }
    // Switched off before anything is paid. The refresh at the end switches it on again if the
    // next quest is already complete.
    SetClaimable(false);
    EarnedQuestReward(currentQuestDatas->priceType);
    links->dm.AddQuestIndex();
    QuestTrigger();
}

// Apples and gems go to the spawner with their amount. For boxes the amount only picks the kind of
// gift panel and is not passed on.
void QuestManager::EarnedQuestReward(PriceType pt) {
    if (!links || currentQuestDatas == nullptr) {
        return;
    }
    const int32_t amount = currentQuestDatas->rewardPrice;
    // Coins start from the claim button, or from this component's own node when there is no bar.
    engine::Node* from = parts ? &parts->button : &node();
    switch (pt) {
        case PriceType::APPLE:
            links->gm.PlayPopAppleSound();
            links->spawner.SpawnCoinLink(CoinType::UIAPPLE, from, amount);
            break;
        case PriceType::GEM:
            links->gm.PlayGemSound();
            links->spawner.SpawnCoinLink(CoinType::ARCHIVEMENTGEM, from, amount);
            break;
        case PriceType::BOX:
            links->ui.OpenGiftPanel(
                static_cast<int32_t>(amount == kTenBoxes ? GiftType::GOLD10 : GiftType::GOLD50));
            links->gm.PlayGemSound();
            break;
        case PriceType::UPBOX:
            links->ui.OpenGiftPanel(
                static_cast<int32_t>(amount == kTenBoxes ? GiftType::UPGOLD10 : GiftType::UPGOLD50));
            links->gm.PlayGemSound();
            break;
        case PriceType::GOLD:
        case PriceType::DARKGEM:
            break;  // no reward of these kinds
    }
}

// Flips between two fixed x positions and keeps the current y. With homeX at 10 on a NORMAL
// screen, the bar goes from 10 to 440 and back to 10.
void QuestManager::ToggleSlider() {
    if (!parts) {
        return;
    }
    slideOut = !slideOut;
    const engine::Vec2 at = parts->rect.AnchoredPosition();
    parts->rect.SetAnchoredPosition({slideOut ? homeX + offmin_x : homeX, at.y});
}
