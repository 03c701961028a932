#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiMapping.h"

union SDL_Event;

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
        if (!(size == screen_)) {
            screen_ = size;
            InvalidateLayout();
        }
    }
    /// The output size in pixels.
    PixelSize ScreenSize() const { return screen_; }
    /// The area canvases lay out in, in screen pixels (y down); nullopt is the whole output. Drops this
    /// frame's layout.
    void SetSafeArea(std::optional<ScreenRect> area) {
        safeArea_ = area;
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
        if (!layoutValid_ && !layingOut_) {
            UpdateLayout();
        }
    }
    /// Drops the layout made this frame: the next ask makes a new one.
    void InvalidateLayout() { layoutValid_ = false; }
    /// True while a layout made this frame stands.
    bool HasLayout() const { return layoutValid_; }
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
    void Focus(UiInputField* field);
    /// The field that takes typed text, or null.
    UiInputField* FocusedField() const { return focused_; }
    /// Types UTF-8 text into the focused field.
    void TypeText(std::string_view utf8);
    /// Deletes the focused field's last character.
    void Backspace();
    /// Ends editing of the focused field.
    void Submit() { Focus(nullptr); }
    /// Takes SDL's text-input, backspace and return events for the focused field; false for others.
    bool HandleEvent(const SDL_Event& event);

    /// The font file for a family name or a file path ("" is `defaultFont`); null (logged once) when the
    /// family is not installed.
    const std::string* FontFile(std::string_view familyOrFile);
    /// The picture file of an inline sprite name.
    std::string InlineSpritePath(std::string_view name) const;

    std::filesystem::path contentRoot =
        LUMBRITH_CONTENT_DIR;                          ///< relative layout and sprite files start here
    std::string defaultFont = "NanumGothic";           ///< family of texts that name none
    std::string inlineSpriteFolder = "sprites/icons";  ///< where `<sprite name=X>` finds X.svg
    bool useSdlTextInput = false;  ///< windowed runs open SDL's text input while a field is focused
    float dragThreshold = 10.0f;   ///< pixels a finger moves before a scroll view takes it over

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

    Input* input_ = nullptr;
    PixelSize screen_{540, 960};
    std::optional<ScreenRect> safeArea_;
    std::vector<Canvas*> canvases_;
    std::vector<Pointer> pointers_;
    std::vector<RectTransform*> layoutBuffer_;
    std::vector<CanvasTargets> targets_;  // one per canvas of the last layout (vectors kept for reuse)
    std::size_t targetCount_ = 0;
    bool layoutValid_ = false;
    bool layingOut_ = false;
    UiInputField* focused_ = nullptr;
    std::map<std::string, std::optional<std::string>, std::less<>> fonts_;
};

}  // namespace engine
