#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SaveSystem/Scriptable/CaveMapData.h"
#include "UI/CaveSlot.h"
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

// The cave: a grid of its 35 maps, each locked until the maps before it are cleared and the player's
// grade reaches its lock, and cleared for good once its golem falls. A tap on a map moves the cursor to
// it and shows its name, its lock and its prize; the start control enters the map under the cursor when
// it is open, through the mode machine: the cave music and scenery (the boss's lair for the last map), the
// mode buttons blocked, the golem called, and "3", "2", "1", "0" a second apart; at "0" the panel hides
// and the fight begins. Entering is free. Built from content/ui/cave.json and cave_slot.json under this
// node.
class CavePanelUI : public engine::Component, public TimedMode {
public:
    void Awake() override;
    void Start() override;
    // Every showing after the first puts the cursor on the next map to clear and redraws the grid.
    void OnEnable() override;

    void SetCache();
    // The inner frame's area by screen type.
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws every map and the chosen map's details.
    void DisplayCaveList();
    // A map's tap: the cursor moves there (a locked or cleared map shows its details but cannot start).
    void ChooseMap(int32_t map);
    // Enters map `num` when it is open and the stage is free; otherwise the error sound and a bounce.
    void CounterTrigger(int32_t num);
    // The start control: enters the map under the cursor.
    void StartChosen() { CounterTrigger(chosenMap); }
    // The close control (ignored while the countdown runs: the map is entered).
    void Close();

    // True from an entry until the countdown hands over to the fight.
    bool CountingDown() const;
    // Where map `map` stands now for the player's record.
    CaveMapState StateOf(int32_t map) const;
    // The map under the cursor.
    int32_t ChosenMap() const { return chosenMap; }

    // --- the cave's own rules, for the mode machine ---
    const ModeRules& Rules() const override;
    // The map being entered is open (checked at the tap, not when the grid was drawn).
    bool CanEnter() const override;
    void Refuse() override;
    // Free: only the map is noted and the entry sound plays.
    void PayEntry() override;
    void SwitchPlace(PlaceManager& place) override;
    void ShowCountdown() override;
    void ShowCount(int32_t n) override;
    engine::Component& Host() override { return *this; }

    // Text sizes of one language.
    struct FontSizes {
        float title = 0.0f;
        float close = 0.0f;
        float enter = 0.0f;
        float name = 0.0f;
    };
    static FontSizes SizesFor(int32_t language);

    int32_t waitTime = 0;  // the countdown's number
    bool firstFlag = true;

private:
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        engine::Node& slotsParent;
        ModeCountdown countdown;
        engine::UiText& title;
        engine::UiText& close;
        engine::UiText& enter;
        engine::UiText& mapName;
        engine::UiText& mapState;
        engine::Node& gemPrize;
        engine::UiText& gemText;
        engine::Node& darkGemPrize;
        engine::UiText& darkGemText;
        engine::Node& artifactPrize;
        engine::UiText& artifactText;
        engine::Node& startNode;
        engine::UiButton& startButton;
        engine::CanvasGroup& startGroup;
    };

    void FindParts(engine::Node& root);
    void BuildSlots();
    void DisplayChosen();
    const CaveMapData* MapData(int32_t map) const;

    std::optional<ModeLinks> links;  // none until started, or when a manager is missing
    std::optional<Parts> parts;      // none without a screen: entries then run their steps unseen
    std::vector<CaveSlot*> slots;
    std::vector<engine::UiText*> allTexts;
    int32_t chosenMap = 0;
    int32_t pendingMap = 0;  // the map being entered
    int32_t language = 1;
};
