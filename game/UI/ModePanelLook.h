#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Types/ScreenType.h"
#include "engine/core/Vec2.h"

namespace engine {
class Device;
class Node;
class RectTransform;
class UiText;
}  // namespace engine

class TranslationManager;

// The look every timed mode's entry panel shares: the panel scaled to the screen with its inner frame
// moved by screen type, its texts sized per language and drawn in the language's font. Each mode keeps
// its own numbers.
class ModePanelLook {
public:
    // Where the inner frame stands on one screen type.
    struct InnerArea {
        engine::Vec2 min;
        engine::Vec2 max;
    };

    /// The inner frame of the hunting ground's and the tower's entries by screen type; none on NORMAL.
    static std::optional<InnerArea> EntryArea(ScreenType type);
    /// Scales the panel under `root` to `type`; with an area, the inner frame takes its anchors.
    static void Place(engine::Node& root, engine::RectTransform& inner, ScreenType type,
                      const std::optional<InnerArea>& area);
    /// Sets a text to `size`; a long translation shrinks inside its box down to half of it.
    static void FitSize(engine::UiText& text, float size);
    /// Moves a text's size and its largest size by `change` (a screen type's nudge).
    static void Resize(engine::UiText& text, float change);
    /// Gives every one of `texts` the language's font.
    static void SetFonts(TranslationManager& translations, const std::vector<engine::UiText*>& texts);
    /// The culture numbers are written in: the device's, or en-US without one.
    static std::string Culture(const engine::Device* device);
};
