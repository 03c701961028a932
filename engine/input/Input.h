#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/ControlRegistry.h"

union SDL_Event;

namespace engine {

/// Where a touch is in its life. A touch is Began in its first frame, Moved or Stationary while down,
/// and Ended (or Canceled) in its last frame; the frame after, it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the mouse's left button) on the screen.
struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;  ///< pixels from the top-left corner of the screen, y down
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the windowed game reads directly.
enum class KeyboardKey { Space, A, F1, F11 };

/// Touches, the back key and a few keys of the current frame, from SDL events or injected by scripts
/// and tests. Call BeginFrame once per frame before the events of that frame.
class Input {
public:
    /// Finger id of the mouse's left button.
    static constexpr std::int64_t kMouseFinger = -1;

    /// Sets the screen size in pixels (touch events come normalised and are scaled by it).
    void SetScreenSize(int width, int height);
    /// Screen width in pixels.
    int ScreenWidth() const { return screenWidth; }
    /// Screen height in pixels.
    int ScreenHeight() const { return screenHeight; }

    /// Starts a frame: drops touches that ended last frame, marks the rest Stationary, clears keys.
    void BeginFrame();
    /// Turns one SDL event (mouse, finger, key) into touches and keys of this frame; others are ignored.
    void HandleEvent(const SDL_Event& event);

    /// Puts a touch phase in this frame, as a finger would (scripts, tests). Began adds the touch (or
    /// restarts it); Moved/Stationary update it; Ended/Canceled end it. A touch that began this frame
    /// and ends in it too stays Began and ends next frame, so no tap is lost.
    void InjectTouch(std::int64_t fingerId, Vec2 position, TouchPhase phase);
    /// Presses the back key in this frame.
    void InjectBack() { backDown = true; }
    /// Presses a key in this frame.
    void InjectKey(KeyboardKey key);
    /// Lifts every touch (window lost focus): each becomes Canceled this frame.
    void CancelAllTouches();

    /// Number of touches this frame.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// The touch at index i (0 <= i < TouchCount()), oldest first.
    const Touch& GetTouch(int i) const { return touches.at(static_cast<size_t>(i)).touch; }
    /// True when the back key (Escape, the phone's back key) went down this frame.
    bool BackKeyDown() const { return backDown; }
    /// True when the key went down this frame.
    bool KeyDown(KeyboardKey key) const;

    /// Whether a screen point lies over the UI; false while no UI toolkit has filled the hook.
    bool IsOverUi(Vec2 screenPoint) const { return isOverUi && isOverUi(screenPoint); }
    /// Filled by the UI toolkit: is this screen point over a UI element that catches touches?
    std::function<bool(Vec2 screenPoint)> isOverUi;

    /// Named controls that `press NAME` in scripts and tests reach.
    ControlRegistry controls;

private:
    struct Tracked {
        Touch touch;
        bool endNextFrame = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };
    Tracked* Find(std::int64_t fingerId);
    // Inside the screen (the letterboxed stage once the window's pointer is mapped onto it).
    bool OnScreen(Vec2 p) const;

    std::vector<Tracked> touches;
    bool backDown = false;
    std::uint32_t keysDown = 0;
    int screenWidth = 540;
    int screenHeight = 960;
};

}  // namespace engine
