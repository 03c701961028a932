#pragma once

#include <cstdint>
#include <optional>

#include "SaveSystem/Scriptable/QuestData.h"
#include "Types/PriceType.h"
#include "Types/ScreenType.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class DM;
class GM;
class SpawnManager;
class TranslationManager;
class TweeningManager;
class UIManager;

// The quest bar on the HUD: the current quest of the one fixed sequence, its progress and its reward.
// Only the current quest counts (DM::AddQuestComplateCount); the bar redraws on every counted report,
// offers the reward once the row's count is reached, and pays it when its claim button is pressed. A quest
// about a stat that can no longer be raised is shown complete at once. After the last row the bar hides
// for good. Built on the HUD's "QuestBar" nodes; without them or the managers it stays idle.
class QuestManager : public engine::Component {
public:
    // After the UI manager: the HUD is laid out and translated when the bar first draws.
    int ExecutionOrder() const override { return 60; }
    void Start() override;
    void OnDestroy() override;

    // Redraws the bar: hidden once every quest is done, else the current row with its limit check.
    void QuestTrigger();
    // The claim button: pays the current row's reward and moves on to the next quest.
    void GetQuestReward();
    // The bar's in/out tab.
    void ToggleSlider();
    void DisplayQuest();
    // A quest about a stat already at its limit is complete: its progress is set to the row's count.
    void CheckMaxLimitQuest();
    void SetPriceIcon(PriceType pt);
    void EarnedQuestReward(PriceType pt);

    // How far the bar slides out to the right on each screen shape.
    static float SlideOffsetFor(ScreenType type);
    // Whether a row of that kind is complete at once with the record as it stands.
    static bool AtStatLimit(QuestType type, const DM& dm);

    bool slideOut = false;
    float offmin_x = 430.0f;

private:
    struct Links {
        GM& gm;
        DM& dm;
        UIManager& ui;
        TranslationManager& translations;
        TweeningManager& tweening;
        SpawnManager& spawner;
    };
    // The bar's nodes in content/ui/hud.json.
    struct Bar {
        engine::Node& bar;
        engine::RectTransform& rect;
        engine::CanvasGroup& group;
        engine::UiImage& rewardIcon;
        engine::UiText& rewardText;
        engine::UiText& nameText;
        engine::UiText& progressText;
        engine::UiText& descText;
        engine::UiText& buttonText;
        engine::Node& button;
        engine::UiButton& claim;
    };

    bool SetCache();
    void SetScreenResolution();
    void SetFont();
    void SetClaimable(bool on);

    std::optional<Links> links;
    std::optional<Bar> parts;
    const QuestData* currentQuestDatas = nullptr;
    engine::SubscriptionId questSubscription;
    float homeX = 0.0f;
    int32_t language = 1;
    ScreenType screenType = ScreenType::NORMAL;
};
