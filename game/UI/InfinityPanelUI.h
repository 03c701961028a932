#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UI/ModeCountdown.h"
#include "UI/ModeLinks.h"
#include "UI/TimedMode.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class RectTransform;
class UiText;
}  // namespace engine

class PlaceManager;

// The infinity tower's entry: the golem passes held, the best score and the infinity grade it gives, and
// the start control. A start takes one pass and, through the mode machine, switches the stage to the run
// (music, place, the mode buttons blocked, the target bar hidden, the golem), waits two seconds for the
// golem to stand and counts "3", "2", "1", "0" a second apart; at "0" the panel hides and the clock
// starts. Built from content/ui/infinity.json under this node; the UI manager shows and hides this node.
class InfinityPanelUI : public engine::Component, public TimedMode {
public:
    void Awake() override;
    void Start() override;
    // Every showing after the first redraws the counts, the countdown number hidden.
    void OnEnable() override;

    void SetCache();
    // The inner frame's area by screen type (the grade text a little larger or smaller).
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws the golem passes, the best score and the infinity grade from the record.
    void DispalyInfinityGrade();
    // The start control: takes a pass and starts the countdown. With no pass, or while another mode
    // holds the stage, the error sound and a bounce answer and nothing changes.
    void CounterTrigger();
    // The close control (refused once a pass is spent: the countdown runs on to the run).
    void Close();

    // True from a spent pass until the countdown hands over to the clock.
    bool CountingDown() const;

    // --- the run's own rules, for the mode machine ---
    const ModeRules& Rules() const override;
    // A golem pass is held, and the loading bar has ended.
    bool CanEnter() const override;
    // The start control and the pass count bounce.
    void Refuse() override;
    // One golem pass, with the change-axe sound.
    void PayEntry() override;
    void SwitchPlace(PlaceManager& place) override;
    // The entry's frame hides; the number shows once the golem stands.
    void ShowCountdown() override;
    void ShowCount(int32_t n) override;
    engine::Component& Host() override { return *this; }

    // Text sizes of one language (before the screen type's change).
    struct FontSizes {
        float title = 0.0f;
        float subTitle = 0.0f;
        float entrance = 0.0f;
        float close = 0.0f;
    };
    static FontSizes SizesFor(int32_t language);

    // The seconds the golem takes to stand before the count starts.
    static constexpr float kStandSeconds = 2.0f;

    int32_t waitTime = 0;  // the countdown's number
    bool firstFlag = true;

private:
    // The nodes of the panel's layout it works with, found once when it is built.
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        ModeCountdown countdown;
        engine::UiText& title;
        engine::UiText& subTitle;
        engine::UiText& grade;
        engine::UiText& huntingPassCount;
        engine::UiText& infinityScore;
        engine::UiText& entrance;
        engine::UiText& close;
        engine::Node& startInfinityBtn;
        engine::Node& passCountNode;
    };

    void FindParts(engine::Node& root);

    std::optional<ModeLinks> links;  // none until started, or when a manager is missing
    std::optional<Parts> parts;      // none without a screen, or when the layout lacks a node: then the start
                                     // runs its steps unseen
    std::vector<engine::UiText*> allTexts;
    int32_t language = 1;
};
