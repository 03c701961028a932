#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Types/ScreenType.h"
#include "engine/render/Renderer.h"

namespace engine {
class RectTransform;
}  // namespace engine

class HudView;
class TranslationManager;

// The HUD's shape for the screen and the language: the text sizes and the top and bottom bars' extent by
// screen type, the labels' sizes by language, the translated texts in the language's font, and the
// flying rewards' end points pinned on their counters' icons.
class HudLayout {
public:
    // Each end point the links fly to (named as the game manager finds them) and the HUD icon it sits on.
    struct RewardEndIcon {
        const char* endPoint;
        const char* icon;
    };
    static constexpr std::array<RewardEndIcon, 9> kRewardEndIcons{{
        {"goldEndTransform", "GoldPillIcon"},
        {"coinEndTransform0", "DarkGemPillIcon"},
        {"coinEndTransform1", "GemPillIcon"},
        {"coinEndTransform2", "ApplePillIcon"},
        {"coinEndTransform3", "JuiceClockIcon"},
        {"coinEndTransform4", "CookieClockIcon"},
        {"coinEndTransform5", "ForestIcon"},    // hunting passes: the forest mode's button
        {"coinEndTransform6", "InfinityIcon"},  // golem passes: the infinity mode's button
        {"artifactEndTransform", "BottomIcon0"},
    }};

    // The mode buttons, top to bottom, in the column at the HUD's right edge.
    static constexpr std::array<const char*, 5> kModeButtons{"ChallengeButton", "GoldTreeButton",
                                                             "ForestButton", "InfinityButton", "CaveButton"};

    HudLayout(const HudView& view, TranslationManager& translations);

    // Sizes the HUD for a screen type, then translates it and sets its fonts for `language`.
    void SetScreenResolution(ScreenType screenType, int32_t language);
    // Translates every HUD text and sizes the labels for `language`.
    void SetTranslate(int32_t language);
    void SetFont();
    // Puts every flying reward's end point on the centre of its counter's icon, as the HUD is laid out
    // now (the HUD's shape differs by screen type and safe area).
    void PinRewardEndPoints();
    // True when the safe area moved since the end points were pinned (a resized window).
    bool SafeAreaMoved() const;
    // The left edge of the mode buttons' column on the screen as laid out this frame, in pixels; none
    // without a HUD. Floating numbers keep left of it.
    std::optional<float> ModeColumnLeft() const;

private:
    void ApplyFontSizes(int32_t language);

    const HudView& view;
    TranslationManager& translations;
    engine::ScreenRect pinnedSafeArea{};
    std::vector<const engine::RectTransform*> modeColumn;  // the mode buttons the HUD has
};
