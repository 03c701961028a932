#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "Types/ScreenType.h"

struct UpgradePanelTuningLoad;

// The designers' figures of the upgrade panel (content/tuning/upgrade.json). The member defaults are what
// the panel uses when the file leaves a value out or gives a bad one.
class UpgradePanelTuning {
public:
    // Seconds between two purchases while a buy button is held.
    float repeatSeconds = 0.1f;
    // Opacity of a slot the player cannot buy now (too dear, locked or at its highest level).
    float fadedAlpha = 0.6f;
    // Row height in layout units for each screen type, in ScreenType order.
    std::array<float, 5> slotHeights{105.0f, 110.0f, 110.0f, 92.5f, 87.5f};

    float SlotHeight(ScreenType type) const;

    // The shipped file under the content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads a tuning text; `fileName` names it in problem reports. Bad values keep their defaults.
    static UpgradePanelTuningLoad Parse(std::string_view text, const std::string& fileName);
    // Reads the file; a missing or unreadable file is one problem and leaves every default.
    static UpgradePanelTuningLoad Load(const std::filesystem::path& file, const std::string& fileName);
};

struct UpgradePanelTuningLoad {
    UpgradePanelTuning tuning;
    std::vector<ContentProblem> problems;  // line 0: about the whole file

    bool Ok() const { return problems.empty(); }
};
