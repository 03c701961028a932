#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Types/ScreenType.h"
#include "UI/PanelLinks.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class RectTransform;
class UiText;
}  // namespace engine

class Player;

// The bottom bar's status sheet: the hero's current stats and the player's record, each line a translated
// label and a coloured value, and the way to the artifact collection. Built from content/ui/status.json
// under this node; read-only, redrawn each time it is shown and when the critical ceiling changes.
class StatusPanelUI : public engine::Component {
public:
    static constexpr std::size_t kStatLines = 12;
    static constexpr std::size_t kLogLines = 11;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws every line; does nothing before the panel has its references.
    void DisplayStatus();
    // The critical-chance ceiling: 80, +5 with artifact 3, +10 while the otter's critical buff runs.
    float GetCriticalAppliedPoint() const;
    // Between a stat's label and its value: a line break in English, one space elsewhere.
    std::string makeSpace() const;
    // The close control: as a second press of the bottom button.
    void Close();
    // The artifact button: the collection over the sheet.
    void OpenArtifactPanel();

    // Size of the 23 lines and of the two headers for a language and screen type.
    static float LineSizeFor(int32_t language, ScreenType screenType);
    static float HeaderSizeFor(int32_t language, ScreenType screenType);

    float criticalPoint = 80.0f;  // the last ceiling shown
    bool isFirst = true;

private:
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        engine::Node& statusGroup;
        engine::Node& logGroup;
        std::array<engine::UiText*, kStatLines> statLines;
        std::array<engine::UiText*, kLogLines> logLines;
        std::array<engine::UiText*, 2> headers;
    };

    void FindParts(engine::Node& root);
    void DisplayStatLines(const Player& p);
    void DisplayLogLines();
    std::string Label(const char* key) const;

    std::optional<PanelLinks> links;
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node
    int32_t language = 1;
    ScreenType screenType = ScreenType::NORMAL;
};
