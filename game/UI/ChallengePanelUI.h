#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Types/ChallengeType.h"
#include "Types/ScreenType.h"
#include "UI/ChallengeOffer.h"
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

class PlaceManager;
class SpawnManager;

// The challenge offer and its countdown. The offer shows the grade now and the grade a +1 win reaches,
// the gem mark when that win drops gems, and the +1, +5 and +10 entries with their gem prices and grade
// locks. Taking an entry pays for it, switches the stage to the challenge (music, place, the mode buttons
// blocked, the challenge tree) and counts "3", "2", "1", "0" a second apart through the mode machine;
// at "0" the panel hides and the clock starts. Built from content/ui/challenge.json under this node; the
// UI manager shows and hides this node.
class ChallengePanelUI : public engine::Component, public TimedMode {
public:
    void Awake() override;
    void Start() override;
    // Every showing after the first redraws the offer, the countdown number hidden.
    void OnEnable() override;

    void SetCache();
    // The inner frame's area by screen type (the grade line a little smaller on long screens).
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws the offer from the player's grade and gems.
    void DispalyGrade();
    // An entry's button (0 +1, 1 +5, 2 +10): pays and starts the countdown. The balance and the locks are
    // checked here, at the tap, not only when the offer was drawn: gems spent since then, or a lock
    // reached, or another mode started meanwhile, answer with the error sound and a bounce, and nothing
    // changes.
    void CounterTrigger(int32_t challengeType);
    // The close control.
    void Close();

    // True from a paid entry until the countdown hands over to the clock.
    bool CountingDown() const;

    // --- the challenge's own rules, for the mode machine ---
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
        float info = 0.0f;
        float caption = 0.0f;  // the entries' "challenge" captions
        float close = 0.0f;
    };
    static FontSizes SizesFor(int32_t language);

    // The grade line: "4 Grade   >>>   5 Grade", the next grade in green.
    static std::string GradeLine(int32_t grade, const std::string& gradeWord, const std::string& culture);

    ChallengeOffer offer;
    int32_t playerGrade = 0;  // as last shown
    int32_t waitTime = 0;     // the countdown's number
    bool firstFlag = true;

private:
    struct Links : ModeLinks {
        PlaceManager& place;
        SpawnManager& spawner;
    };
    // One entry's controls.
    struct EntryControls {
        engine::Node& node;
        engine::UiButton& button;
        engine::CanvasGroup& group;
    };
    // The nodes of the panel's layout it works with, found once when it is built.
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        ModeCountdown countdown;
        engine::Node& gemIcon;
        engine::UiText& gradeLine;
        engine::UiText& gradeCount;
        engine::UiText& title;
        engine::UiText& info;
        engine::UiText& close;
        engine::UiText& fivePrice;
        engine::UiText& tenPrice;
        std::array<engine::UiText*, 3> captions;  // every one found
        std::array<engine::UiText*, 3> gains;     // every one found
        std::array<EntryControls, 3> entries;
    };

    void SetEntry(size_t i, bool on) const;
    void FindParts(engine::Node& root);

    std::optional<Links> links;  // none until started, or when a manager is missing
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node: then the entries
                                 // run their steps unseen
    std::vector<engine::UiText*> allTexts;
    ChallengeType pending = ChallengeType::NORMAL;  // the entry being taken
    int32_t language = 1;
    float gradeLineSize = 0.0f;  // as laid out
};
