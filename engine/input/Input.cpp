/*
 * Turns SDL events into touch and key state that holds for one frame. HandleEvent sends the left
 * mouse button and real fingers through InjectTouch into one shared touch list, and turns certain
 * key presses into flags. BeginFrame ages that state, so it belongs before the frame's events: run
 * after them, it would clear fresh key presses and turn a new Began into Stationary before game
 * code could see either.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <SDL.h>

namespace engine {
namespace {

// Gives each key its own bit of keysDown, so an enumerator's value has to stay below 32 for the
// shift to be defined.
std::uint32_t KeyBit(KeyboardKey key) {
    return 1u << static_cast<unsigned>(key);
}

}  // namespace

// The size scales finger positions in HandleEvent and bounds OnScreen; the floor of 1 keeps a zero
// or negative size from collapsing or mirroring them.
void Input::SetScreenSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void Input::BeginFrame() {
    // Ended touches go before the loop below promotes deferred ends; the other way round, a
    // promoted end would be erased before anyone saw it.
    std::erase_if(touches, [](const Tracked& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (Tracked& t : touches) {
        if (t.endNextFrame) {
            t.touch.phase = t.endPhase;
            t.endNextFrame = false;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    backDown = false;
    keysDown = 0;
}

Input::Tracked* Input::Find(std::int64_t fingerId) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const Tracked& t) { return t.touch.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

// Keeps at most one entry per finger id and merges several events of a frame into one phase. A
// Moved followed by an Ended in the same frame shows just the Ended, at the last position.
void Input::InjectTouch(std::int64_t fingerId, Vec2 position, TouchPhase phase) {
    Tracked* t = Find(fingerId);
    switch (phase) {
        case TouchPhase::Began:
            if (t != nullptr) {
                // A finger that comes down again before we saw it lift: its old touch ends now.
                std::erase_if(touches, [fingerId](const Tracked& e) { return e.touch.fingerId == fingerId; });
            }
            touches.push_back(Tracked{Touch{fingerId, position, TouchPhase::Began}});
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (t == nullptr) {
                return;  // a move of a finger we never saw come down
            }
            // A touch still in Began keeps that phase and takes just the new position, so the
            // start of a quick drag is not hidden.
            if (phase == TouchPhase::Moved && !(t->touch.position == position)) {
                t->touch.position = position;
                if (t->touch.phase == TouchPhase::Stationary) {
                    t->touch.phase = TouchPhase::Moved;
                }
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (t == nullptr || t->endNextFrame) {
                return;
            }
            t->touch.position = position;
            // A tap that starts and lifts within one frame is spread over two: frame 1 still
            // reports Began, BeginFrame turns it into Ended for frame 2, and the next BeginFrame
            // drops it.
            if (t->touch.phase == TouchPhase::Began) {
                t->endNextFrame = true;
                t->endPhase = phase;
            } else {
                t->touch.phase = phase;
            }
            break;
    }
}

void Input::InjectKey(KeyboardKey key) {
    keysDown |= KeyBit(key);
}

void Input::CancelAllTouches() {
    for (Tracked& t : touches) {
        if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) {
            // Cancelling changes entries in place and neither adds nor removes any, so the loop's
            // iterators stay valid.
            InjectTouch(t.touch.fingerId, t.touch.position, TouchPhase::Canceled);
        }
    }
}

bool Input::KeyDown(KeyboardKey key) const {
    return (keysDown & KeyBit(key)) != 0;
}

// Edges count as inside: a finger at normalized 1.0 lands exactly on screenWidth or screenHeight.
bool Input::OnScreen(Vec2 p) const {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= float(screenWidth) && p.y <= float(screenHeight);
}

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events; the finger events below already cover them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;
            }
            // A press in the bars around the letterboxed stage is not a tap on the game; a drag that
            // began on the stage still ends wherever it is let go.
            if (event.type == SDL_MOUSEBUTTONDOWN &&
                !OnScreen(Vec2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)})) {
                return;
            }
            InjectTouch(kMouseFinger,
                        Vec2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                        event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended);
            return;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is mere hovering.
            if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) {
                return;
            }
            InjectTouch(kMouseFinger,
                        Vec2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                        TouchPhase::Moved);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 at a width of 800 becomes
            // 400. Mouse positions above are used unscaled.
            const Vec2 position{event.tfinger.x * static_cast<float>(screenWidth),
                                event.tfinger.y * static_cast<float>(screenHeight)};
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            if (phase == TouchPhase::Began && !OnScreen(position)) {
                return;  // in the letterbox bars
            }
            InjectTouch(static_cast<std::int64_t>(event.tfinger.fingerId), position, phase);
            return;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key counts as one press.
            if (event.key.repeat != 0) {
                return;
            }
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    backDown = true;
                    break;
                case SDLK_SPACE:
                    InjectKey(KeyboardKey::Space);
                    break;
                case SDLK_a:
                    InjectKey(KeyboardKey::A);
                    break;
                case SDLK_F1:
                    InjectKey(KeyboardKey::F1);
                    break;
                case SDLK_F11:
                    InjectKey(KeyboardKey::F11);
                    break;
                default:
                    break;
            }
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may go to another window once focus is gone, which would leave a
                // touch down for good.
                CancelAllTouches();
            }
            return;
        default:
            return;
    }
}

}  // namespace engine
