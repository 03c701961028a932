#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/FontLookup.h"
#include "engine/render/InlineSprites.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextFocus.h"
#include "engine/ui/UiMapping.h"

namespace engine {

class Canvas;
class Component;
class Input;
class Node;
class RectTransform;
class UiGraphic;
class UiInputField;
class UiSelectable;
class ScrollRect;

/// The UI service: keeps the enabled canvases in drawing order, lays out their trees inside the safe
/// area, routes touches to controls (press, drag, click on lifting inside), answers "is this screen point
/// over the UI?" for the input module, registers controls by node name for `press NAME`, takes typed
/// text for the focused input field, and draws every canvas after the world.
///
/// Per frame the engine calls SetScreenSize, HandleInput (after the input step, before the scene's
/// updates) and, after the world is drawn, Draw. The layout is made the first time a frame asks for it
/// (a touch, a rect read) and stands for the rest of the frame; drawing always lays out afresh.
class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Fills the input module's over-the-UI hook and uses its control registry for `press NAME`.
    void AttachInput(Input& input);
    /// Undoes AttachInput (the hook is cleared).
    void DetachInput();

    /// The output size in pixels (the safe area's default); a new size drops this frame's layout.
    void SetScreenSize(PixelSize size) {
        if (!(size == screenSize)) {
            screenSize = size;
            InvalidateLayout();
        }
    }
    /// The output size in pixels.
    PixelSize ScreenSize() const { return screenSize; }
    /// The area canvases lay out in, in screen pixels (y down); nullopt is the whole output. Drops this
    /// frame's layout.
    void SetSafeArea(std::optional<ScreenRect> area) {
        safeArea = area;
        InvalidateLayout();
    }
    /// The safe area now.
    ScreenRect SafeArea() const;

    /// Called by Canvas when it is enabled.
    void AddCanvas(Canvas& canvas);
    /// Called by Canvas when it is disabled.
    void RemoveCanvas(Canvas& canvas);
    /// The enabled canvases in drawing order.
    const std::vector<Canvas*>& Canvases();

    /// Works out every rect of every active canvas tree (layout groups, scroll clamps, slider fills) and
    /// the touch targets of each canvas; the result stands until the next frame or InvalidateLayout.
    void UpdateLayout();
    /// Lays out unless this frame's layout is made already (rect reads and touches ask this).
    void EnsureLayout() {
        if (!layoutValid && !layingOut) {
            UpdateLayout();
        }
    }
    /// Drops the layout made this frame: the next ask makes a new one.
    void InvalidateLayout() { layoutValid = false; }
    /// True while a layout made this frame stands.
    bool HasLayout() const { return layoutValid; }
    /// Starts a frame (its layout is made when first asked), then follows this frame's touches to the
    /// controls under them.
    void HandleInput(const Input& input);
    /// Lays out afresh, then draws every canvas in order.
    void Draw(Renderer& renderer);

    /// The topmost graphic that catches touches at a screen point, or null.
    UiGraphic* Raycast(Vec2 screenPoint);
    /// True when a screen point is over a graphic that catches touches. Allocates nothing.
    bool IsPointerOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    /// Registers a control under a name with the input's registry; 0 when no input is attached.
    std::uint64_t RegisterControl(const std::string& name, UiSelectable& control);
    /// Removes a registered control.
    void UnregisterControl(std::uint64_t id);
    /// Drops every reference to a component (it is being disabled or destroyed).
    void Forget(const Component& component);

    /// Gives typing focus to a field (null: none); the old one ends its edit.
    void Focus(UiInputField* field) { typing.Focus(field); }
    /// The field that takes typed text, or null.
    UiInputField* FocusedField() const { return typing.Focused(); }
    /// Types UTF-8 text into the focused field.
    void TypeText(std::string_view utf8) { typing.TypeText(utf8); }
    /// Deletes the focused field's last character.
    void Backspace() { typing.Backspace(); }
    /// Ends editing of the focused field.
    void Submit() { typing.Focus(nullptr); }
    /// Takes SDL's text-input, backspace and return events for the focused field; false for others.
    bool HandleEvent(const SDL_Event& event) { return typing.HandleEvent(event); }

    /// The font file for a family name or a file path ("" is the default family); null (logged once)
    /// when the family is not installed.
    const std::string* FontFile(std::string_view familyOrFile) { return fonts.File(familyOrFile); }
    /// The picture file of an inline sprite name.
    std::string InlineSpritePath(std::string_view name) const { return inlineSprites.PathOf(name); }

    std::filesystem::path contentRoot =
        LUMBRITH_CONTENT_DIR;     ///< relative layout and sprite files start here
    TextFocus typing;             ///< the focused input field and what is typed into it
    FontLookup fonts{"ui"};       ///< texts' font families to files
    InlineSprites inlineSprites;  ///< where `<sprite name=X>` finds X
    float dragThreshold = 10.0f;  ///< pixels a finger moves before a scroll view takes it over

private:
    struct Pointer {
        std::int64_t fingerId = 0;
        UiSelectable* press = nullptr;
        ScrollRect* scroll = nullptr;
        bool dragging = false;
        Vec2 pressPosition{};
        Vec2 lastPosition{};
        bool seen = false;
    };
    struct LayoutFrame {
        UiRect rect;
        UiMapping mapping;
        float canvasScale = 1.0f;
        float rotation = 0.0f;
    };
    struct DrawFrame {
        ScreenRect rect{};
        float alpha = 1.0f;
        std::optional<ScreenRect> clip{};
        float canvasScale = 1.0f;
        Vec2 nodeScale{1.0f, 1.0f};
        Vec2 unitSize{};
        Vec2 pivot{};
        float rotation = 0.0f;
    };

    // The nodes with a rect of one canvas's tree in drawing order, as the last layout found them.
    struct CanvasTargets {
        Canvas* canvas = nullptr;
        std::vector<RectTransform*> targets;
    };

    void SortCanvases();
    std::vector<RectTransform*>* TargetsOf(const Canvas& canvas);
    UiGraphic* HitAt(RectTransform& rt, const Canvas& canvas, Vec2 point);
    bool RootLayout(Canvas& canvas, LayoutFrame& out) const;
    void LayoutNode(Node& node, const LayoutFrame& parent, std::vector<RectTransform*>* targets);
    void DrawNode(Node& node, const DrawFrame& parent, Renderer& renderer, bool canvasRoot);
    void PointerDown(Pointer& p, Vec2 position);
    void PointerMove(Pointer& p, Vec2 position);
    void PointerUp(Pointer& p, Vec2 position, bool canceled);
    bool IsOver(const UiSelectable& control, Vec2 position);

    Input* attachedInput = nullptr;
    PixelSize screenSize{540, 960};
    std::optional<ScreenRect> safeArea;
    std::vector<Canvas*> canvases;
    std::vector<Pointer> pointers;
    std::vector<RectTransform*> layoutBuffer;
    std::vector<CanvasTargets> canvasTargets;  // one per canvas of the last layout (vectors kept for reuse)
    std::size_t targetCount = 0;
    bool layoutValid = false;
    bool layingOut = false;
};

}  // namespace engine
