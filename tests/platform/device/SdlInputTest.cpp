/*
 * Feeds hand-filled SDL events through SdlInput::Translate into an InputState and checks the
 * touches, keys, mouse buttons and wheel that can then be read. Session pairs the two, and its
 * Frame translates a batch of events before BeginFrame turns them into that frame's input. The
 * translator remembers fingers from one event to the next, so a test that spans frames keeps the
 * same Session. Positions go in as SDL gives them, from the top left, and come out in pixels from
 * the bottom left.
 */
#include "platform/device/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

using Engine::InputState;
using Engine::KeyCode;
using Engine::SdlInput;
using Engine::TouchPhase;

namespace {

// A window of 640x400 points drawn at 1280x800 pixels, as on a high-density screen.
const SdlInput::Window kWindow{640, 400, 1280, 800};

// SDL gives finger positions as fractions of the window: 0.25 of 1280 pixels is 320.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Mouse positions are in window points, not pixels. which names the device; SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

struct Session {
    SdlInput sdl;
    InputState input;
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            sdl.Translate(e, kWindow, input);
        // Must follow the translation: the tests read the presses and lifts of this frame only
        // after it.
        input.BeginFrame(1.0f / 60);
    }
};

TEST(SdlInputTest, OneTapIsOnePressWhateverSdlSynthesises) {
    Session run;
    run.input.mouseDrivesTouch = true;
    // A finger, and the mouse events SDL makes from it.
    run.Frame({Finger(SDL_FINGERDOWN, 7, 99, 0.25f, 0.5f),
               MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 160, 200)});
    ASSERT_EQ(run.input.touches().size(), 1u);
    EXPECT_EQ(run.input.touches()[0].fingerId, 1);
    EXPECT_FLOAT_EQ(run.input.touches()[0].position.x, 320);
    EXPECT_FLOAT_EQ(run.input.touches()[0].position.y, 400);
    // The mouse copy is dropped altogether: it adds no second touch and presses no button.
    EXPECT_FALSE(run.input.GetMouseButtonDown(0));

    // A mouse click, and the touch SDL makes from it.
    Session click;
    click.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 100),
                 Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 100.0f / 640, 0.25f)});
    ASSERT_EQ(click.input.touches().size(), 1u);
    EXPECT_EQ(click.input.touches()[0].fingerId, 0);  // the mouse's own touch
    // 100 points are 200 pixels at this window's scale of two. Vertically that is 200 from the
    // top, so 800 - 200 = 600 from the bottom.
    EXPECT_FLOAT_EQ(click.input.touches()[0].position.x, 200);
    EXPECT_FLOAT_EQ(click.input.touches()[0].position.y, 600);
    EXPECT_TRUE(click.input.GetMouseButtonDown(0));
}

TEST(SdlInputTest, TwoFingersGetSmallIdsAndPixelPositions) {
    Session run;
    // SDL's finger ids are 64-bit, and this one does not fit in 32 bits; the ids handed out are
    // small numbers from 1, as 0 is the mouse's.
    const SDL_FingerID big = 0x7fff'ffff'ffffLL;
    run.Frame({Finger(SDL_FINGERDOWN, 3, big, 0.25f, 0.5f),
               Finger(SDL_FINGERDOWN, 3, big + 1000, 0.75f, 0.5f)});
    run.Frame({Finger(SDL_FINGERMOTION, 3, big, 0.125f, 0.5f),
               Finger(SDL_FINGERMOTION, 3, big + 1000, 0.875f, 0.5f)});
    ASSERT_EQ(run.input.touches().size(), 2u);
    const Engine::Touch a = run.input.touches()[0], b = run.input.touches()[1];
    EXPECT_EQ(a.fingerId, 1);
    EXPECT_EQ(b.fingerId, 2);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    // (0.125 - 0.25) * 1280 = -160 pixels since the frame before.
    EXPECT_FLOAT_EQ(a.deltaPosition.x, -160);
    EXPECT_FLOAT_EQ(b.deltaPosition.x, 160);

    // A lifted finger's id goes to the next finger down.
    run.Frame({Finger(SDL_FINGERUP, 3, big, 0.125f, 0.5f)});
    run.Frame({Finger(SDL_FINGERDOWN, 3, 5, 0.5f, 0.5f)});
    ASSERT_EQ(run.input.touches().size(), 2u);
    EXPECT_EQ(run.input.touches()[0].fingerId, 2);
    EXPECT_EQ(run.input.touches()[1].fingerId, 1);
    EXPECT_EQ(run.input.touches()[1].phase, TouchPhase::Began);
}

TEST(SdlInputTest, LosingFocusCancelsAndForgetsTheFingers) {
    Session run;
    run.Frame({Finger(SDL_FINGERDOWN, 1, 42, 0.5f, 0.5f), Key(SDL_KEYDOWN, SDLK_SPACE)});
    run.Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_EQ(run.input.touches().size(), 1u);
    // Canceled rather than Ended, because the finger was not lifted.
    EXPECT_EQ(run.input.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(run.input.GetKeyUp(KeyCode::Space));
    // Its late lift and move are no new touch.
    run.Frame(
        {Finger(SDL_FINGERMOTION, 1, 42, 0.4f, 0.5f), Finger(SDL_FINGERUP, 1, 42, 0.4f, 0.5f)});
    EXPECT_TRUE(run.input.touches().empty());

    Session background;
    background.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10)});
    SDL_Event leave{};
    leave.type = SDL_APP_WILLENTERBACKGROUND;
    // Called directly because Frame drops the returned action. The call also lets go of the held
    // mouse button, which shows after BeginFrame.
    EXPECT_EQ(background.sdl.Translate(leave, kWindow, background.input), SdlInput::Action::Pause);
    background.input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(background.input.GetMouseButtonUp(0));
    EXPECT_FALSE(background.input.GetMouseButton(0));
}

TEST(SdlInputTest, BackKeysAndWheel) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool escapeDown;
        float scroll;
    };
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is set and the whole-notch one stays 0, so the fraction must be read
    // from here.
    wheel.wheel.preciseY = 1.5f;
    SDL_Event flipped = wheel;
    // The flag says that SDL's values are reversed, so 1.5 has to be negated to -1.5.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    const Case cases[] = {
        {"Escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), true, 0},
        {"Android back", Key(SDL_KEYDOWN, SDLK_AC_BACK), true, 0},
        {"a key's auto-repeat", Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), false, 0},
        {"wheel forward", wheel, false, 1.5f},
        {"a flipped wheel reads as the user turned it", flipped, false, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Session for each case, so no key stays down from the one before.
        Session run;
        run.Frame({c.event});
        EXPECT_EQ(run.input.GetKeyDown(KeyCode::Escape), c.escapeDown);
        EXPECT_FLOAT_EQ(run.input.scrollDelta(), c.scroll);
    }
}

}  // namespace
