#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Types/ScreenType.h"
#include "UI/ForestOffer.h"
#include "UI/ModeCountdown.h"
#include "UI/ModeLinks.h"
#include "UI/TimedMode.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class UiButton;
class UiText;
}  // namespace engine

class SpawnManager;

// The hunting ground: the forest level, the hunting passes, what a clearing pays at this level, the
// fight's entry, the clearing and the free pass offer. The entry spends a pass and runs the countdown
// through the mode machine into a fight with the monster of the level; the clearing spends a pass and
// flies the level's rewards to the counters without a fight (from level 2 on); the free offer adds
// passes while the day's offers last. Built from content/ui/forest.json under this node; the UI manager
// shows and hides this node.
class ForestPanelUI : public engine::Component, public TimedMode {
public:
    void Awake() override;
    void Start() override;
    // Every showing after the first redraws, the countdown number hidden.
    void OnEnable() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws the level, the passes, the clearing amounts and the offer's count.
    void DispalyForestGrade();
    // The entry control.
    void CounterTrigger();
    // The clearing control.
    void immediatePay();
    // The free pass offer: refused with the error sound when no offer is left today.
    void GetHuntingPassByAds();
    // The close control (refused while the countdown runs).
    void Close();

    bool CountingDown() const;

    // --- the forest's own rules, for the mode machine ---
    const ModeRules& Rules() const override;
    bool CanEnter() const override;
    void Refuse() override;
    void PayEntry() override;
    void SwitchPlace(PlaceManager& place) override;
    void ShowCountdown() override;
    void ShowCount(int32_t n) override;
    engine::Component& Host() override { return *this; }

    // Text sizes of one language (before the screen type's change).
    struct FontSizes {
        float title = 0.0f;
        float subTitle = 0.0f;
        float buttons = 0.0f;
        float close = 0.0f;
    };
    static FontSizes SizesFor(int32_t language);

    // The title: "Hunting Ground - 12 Stage".
    static std::string TitleLine(int32_t forestGrade, const std::string& title, const std::string& rank,
                                 const std::string& culture);

    ForestOffer offer;
    int32_t forestGrade = 0;  // as last shown
    int32_t waitTime = 0;     // the countdown's number
    bool firstFlag = true;

private:
    struct Links : ModeLinks {
        SpawnManager& spawner;
    };
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        ModeCountdown countdown;
        engine::UiText& title;
        engine::UiText& subTitle;
        engine::UiText& grade;
        engine::UiText& passCount;
        engine::Node& passCountGO;
        engine::UiText& gemCount;
        engine::UiText& darkGemCount;
        engine::UiText& appleCount;
        engine::UiText& sweep;
        engine::UiText& entrance;
        engine::UiText& close;
        engine::UiText& offerText;
        engine::Node& clearNode;
        engine::UiButton& clearButton;
        engine::CanvasGroup& cg;
        engine::Node& startNode;
        engine::Node& offerNode;
        engine::CanvasGroup& offerGroup;
        engine::Node& appleIcon;
        engine::Node& gemIcon;
        engine::Node& darkGemIcon;
    };

    void FindParts(engine::Node& root);

    std::optional<Links> links;
    std::optional<Parts> parts;
    std::vector<engine::UiText*> allTexts;
    int32_t language = 1;
    std::vector<float> baseSizes;  // the level and counts as laid out, before the screen's change
};
