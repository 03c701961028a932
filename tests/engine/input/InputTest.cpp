/*
 * Feeds hand-built SDL events into an Input, one simulated frame at a time, and checks the
 * touches, keys and control presses that come out. A frame starts with BeginFrame, then takes its
 * events, and only then is read; the order matters because BeginFrame moves phases on and drops
 * touches that have finished. Small builders make the events, and the touch list is condensed to
 * its phases so that it can be compared in one go. The ControlRegistry tests need no frames or
 * events and call the registry directly.
 */
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// The defaults describe a left click from a real mouse. A test passes SDL_TOUCH_MOUSEID as which
// to imitate the mouse events SDL makes from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// state is the mask of buttons held during the motion: SDL_BUTTON_LMASK makes it a drag, 0 a mere
// hover.
SDL_Event MouseMotion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// x and y are fractions of the window, as SDL reports fingers, not pixels as in the mouse
// builders.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Comparing the whole list checks the number and order of touches too, so a missing or extra touch
// fails without an index being read out of range.
std::vector<TouchPhase> Phases(const Input& input) {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < input.TouchCount(); ++i) {
        phases.push_back(input.GetTouch(i).phase);
    }
    return phases;
}

using P = TouchPhase;

TEST(Input, MouseClickGoesThroughEveryPhaseInItsOwnFrame) {
    Input input;
    input.BeginFrame();
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, P::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 200}));
    EXPECT_EQ(input.GetTouch(0).fingerId, Input::kMouseFinger);

    input.BeginFrame();
    // No event arrives in this frame, so BeginFrame alone has to turn Began into Stationary.
    EXPECT_EQ(Phases(input), std::vector<P>{P::Stationary});

    input.BeginFrame();
    input.HandleEvent(MouseMotion(110, 190, SDL_BUTTON_LMASK));
    EXPECT_EQ(Phases(input), std::vector<P>{P::Moved});
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{110, 190}));

    input.BeginFrame();
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 111, 191));
    // A released touch stays listed for the frame of its release, so that game code can see Ended;
    // the next BeginFrame removes it.
    EXPECT_EQ(Phases(input), std::vector<P>{P::Ended});

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, ClickDownAndUpInOneFrameStillBeginsThenEnds) {
    Input input;
    input.BeginFrame();
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 5, 5));
    // The release is held back until the next BeginFrame. Code that reads the touches once per
    // frame would otherwise miss the start of a quick click.
    EXPECT_EQ(Phases(input), std::vector<P>{P::Began});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector<P>{P::Ended});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, IgnoresOtherButtonsHoverAndMouseEventsMadeFromTouches) {
    Input input;
    input.BeginFrame();
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    input.HandleEvent(MouseMotion(3, 3, 0));
    // Taking this left press as well would count one finger twice, once by its finger event and
    // once by the mouse event derived from it.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, FingersAreScaledToPixelsAndTrackedSeparately) {
    Input input;
    input.SetScreenSize(540, 960);
    input.BeginFrame();
    // On the 540 x 960 screen, 0.5 and 0.25 become 270 and 240.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f));
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{270, 240}));
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{0, 960}));

    input.BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 9, 0.1f, 1.0f));
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Ended, P::Moved}));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // Finger 9 has moved from index 1 to 0 now that finger 7 is gone, so a touch must be followed
    // across frames by its fingerId, not its index.
    EXPECT_EQ(input.GetTouch(0).fingerId, 9);
    EXPECT_EQ(input.GetTouch(0).phase, P::Stationary);
}

// The window's pointer is mapped onto the letterboxed stage before it reaches the input, so a press in the
// bars arrives outside the screen: it must not become a tap on the game.
TEST(Input, PressesInTheLetterboxBarsAreNotTaps) {
    struct Case {
        const char* where;
        bool finger;
        float x, y;  // pixels for the mouse, fractions of the window for a finger
        bool reaches;
    };
    // The edges still belong to the stage: x = 0 is accepted, and a finger at 1.0, 1.0 lands on
    // 540, 960 and is accepted too, while y = -1 is already outside.
    const Case cases[] = {
        {"mouse in the middle", false, 270, 480, true},   {"mouse on the left edge", false, 0, 480, true},
        {"mouse left bar", false, -40, 480, false},       {"mouse right bar", false, 600, 480, false},
        {"mouse top bar", false, 270, -1, false},         {"mouse bottom bar", false, 270, 1200, false},
        {"finger in the middle", true, 0.5f, 0.5f, true}, {"finger at a corner", true, 1.0f, 1.0f, true},
        {"finger left bar", true, -0.2f, 0.5f, false},    {"finger below", true, 0.5f, 1.3f, false},
    };
    for (const Case& c : cases) {
        Input input;
        input.SetScreenSize(540, 960);
        input.BeginFrame();
        if (c.finger) {
            input.HandleEvent(Finger(SDL_FINGERDOWN, 3, c.x, c.y));
            input.HandleEvent(Finger(SDL_FINGERUP, 3, c.x, c.y));
        } else {
            input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, int(c.x), int(c.y)));
            input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, int(c.x), int(c.y)));
        }
        // Both events came in one frame, so an accepted press still shows one touch here, and the
        // release of a refused press must not create one.
        EXPECT_EQ(input.TouchCount(), c.reaches ? 1 : 0) << c.where;
    }
}

TEST(Input, DragFromTheStageIntoABarStillEnds) {
    Input input;
    input.SetScreenSize(540, 960);
    input.BeginFrame();
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480));
    input.BeginFrame();
    // x = 620 lies beyond the 540 wide stage, but only the press is tested against it. A touch
    // that has begun is followed outside, unclamped, or it would never end.
    input.HandleEvent(MouseMotion(620, 480, SDL_BUTTON_LMASK));
    input.BeginFrame();
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 620, 480));
    EXPECT_EQ(Phases(input), std::vector<P>{P::Ended});
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{620, 480}));
}

TEST(Input, LosingFocusCancelsTouches) {
    Input input;
    input.BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(focus);
    // No finger-up was sent, so the focus event itself has to finish the touch. Canceled then
    // lasts one frame, just as Ended does.
    EXPECT_EQ(Phases(input), std::vector<P>{P::Canceled});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, BackKeyAndKeysLastOneFrame) {
    struct Case {
        SDL_Keycode sym;
        bool back;
        // Held as an int rather than a KeyboardKey so that -1 can stand for no key.
        int key;  // -1: none
    };
    const Case cases[] = {
        {SDLK_ESCAPE, true, -1},
        {SDLK_AC_BACK, true, -1},
        {SDLK_SPACE, false, int(KeyboardKey::Space)},
        {SDLK_a, false, int(KeyboardKey::A)},
        {SDLK_F1, false, int(KeyboardKey::F1)},
        {SDLK_F11, false, int(KeyboardKey::F11)},
        {SDLK_b, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Input input;
        input.BeginFrame();
        input.HandleEvent(KeyDown(c.sym));
        EXPECT_EQ(input.BackKeyDown(), c.back);
        // Checking all four keys in each case also catches a press that is reported under the
        // wrong key.
        for (KeyboardKey k : {KeyboardKey::Space, KeyboardKey::A, KeyboardKey::F1, KeyboardKey::F11}) {
            EXPECT_EQ(input.KeyDown(k), int(k) == c.key);
        }
        // No key-up is sent: the press expires with the frame.
        input.BeginFrame();
        EXPECT_FALSE(input.BackKeyDown());
        EXPECT_FALSE(input.KeyDown(KeyboardKey::Space) || input.KeyDown(KeyboardKey::A) ||
                     input.KeyDown(KeyboardKey::F1) || input.KeyDown(KeyboardKey::F11));
    }
    Input held;
    held.BeginFrame();
    held.HandleEvent(KeyDown(SDLK_ESCAPE, 1));  // auto-repeat of a held key is not a new press
    EXPECT_FALSE(held.BackKeyDown());
}

TEST(Input, OverUiHookIsFalseUntilFilled) {
    Input input;
    EXPECT_FALSE(input.IsOverUi({10, 10}));
    // 950 is past the limit of 900 and 10 is not, which shows that the queried point reaches the
    // hook.
    input.isOverUi = [](Vec2 p) { return p.y > 900; };
    EXPECT_FALSE(input.IsOverUi({10, 10}));
    EXPECT_TRUE(input.IsOverUi({10, 950}));
}

TEST(Input, InjectedMovesOfUnknownFingersAreIgnored) {
    Input input;
    input.BeginFrame();
    // Only a touch that has begun can move or end, so neither call may open one for finger 3.
    input.InjectTouch(3, {1, 1}, P::Moved);
    input.InjectTouch(3, {1, 1}, P::Ended);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(ControlRegistry, PressesOnlyActiveControlsAndFallsBackToTheLookup) {
    Input input;
    int pressedA = 0;
    bool active = false;
    // The first callback is asked at each press, so changing active takes effect without
    // registering again.
    auto id = input.controls.Register(
        "AutoButton", [&] { return active; }, [&] { ++pressedA; });
    EXPECT_FALSE(input.controls.Press("AutoButton"));
    active = true;
    EXPECT_TRUE(input.controls.Press("AutoButton"));
    EXPECT_EQ(pressedA, 1);
    EXPECT_FALSE(input.controls.Press("Other"));

    std::vector<std::string> asked;
    // Consulted only when no registered control takes the press; its answer becomes the result of
    // Press.
    input.controls.lookup = [&](std::string_view name) {
        asked.emplace_back(name);
        return name == "Other";
    };
    EXPECT_TRUE(input.controls.Press("Other"));
    input.controls.Unregister(id);
    EXPECT_FALSE(input.controls.Press("AutoButton"));
    // The earlier successful press of AutoButton is absent because the registry handled it; the
    // name reaches the lookup only after Unregister.
    EXPECT_EQ(asked, (std::vector<std::string>{"Other", "AutoButton"}));
}

TEST(ControlRegistry, APressMayUnregisterItsOwnControl) {
    ControlRegistry controls;
    // Declared before Register because the action captures it by reference and reads it at press
    // time, when the assignment is done.
    ControlRegistry::Id id = 0;
    int presses = 0;
    id = controls.Register("Close", nullptr, [&] {
        ++presses;
        // This removes the entry whose action is still running, and the next call adds another, so
        // Press cannot count on its entry once the action returns.
        controls.Unregister(id);
        controls.Register("Reopen", nullptr, [] {});
    });
    EXPECT_TRUE(controls.Press("Close"));
    EXPECT_FALSE(controls.Press("Close"));
    // A null active callback means the control counts as active.
    EXPECT_TRUE(controls.IsActive("Reopen"));
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace engine
