/*
 * Checks how queued input events turn into the state a frame reads. The main test feeds event
 * sequences straight into an InputState, begins a frame and compares a one-line description of it
 * with the expected text. The central rule is that a touch shows one phase a frame, so a quick
 * press and release spread over several frames instead of cancelling out. The remaining tests send
 * events through the harness and read them back through the static Input calls, as an app does.
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/input/Input.h"
#include "platform/testing/Harness.h"

using Engine::InputState;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

namespace {

// There is no default case, so a compiler that checks enum switches can report a phase added
// later. The last return covers values outside the enum.
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// The frame's touches as "id Phase x,y", then the pressed mouse buttons and keys.
std::string Describe(const InputState& input) {
    std::ostringstream out;
    // The write position is above zero only once something has been written, so separators go
    // between entries and a frame without input reads as an empty string.
    for (const Engine::Touch& t : input.touches())
        out << (out.tellp() > 0 ? "; " : "") << t.fingerId << " " << PhaseName(t.phase) << " "
            << t.position.x << "," << t.position.y;
    auto flag = [&](bool on, const char* text) {
        if (on) out << (out.tellp() > 0 ? "; " : "") << text;
    };
    // Only mouse button 0 and the space key are described; a case that used others would see
    // nothing of them.
    flag(input.GetMouseButtonDown(0), "mouse down");
    flag(input.GetMouseButton(0), "mouse held");
    flag(input.GetMouseButtonUp(0), "mouse up");
    flag(input.GetKeyDown(KeyCode::Space), "space down");
    flag(input.GetKey(KeyCode::Space), "space held");
    flag(input.GetKeyUp(KeyCode::Space), "space up");
    return out.str();
}

using Events = std::function<void(InputState&)>;

// The two lists run side by side by frame number. An empty function or a missing entry in frames
// means that no events are queued before that frame.
struct Case {
    const char* name;
    std::vector<Events> frames;         // the events queued before each frame, if any
    std::vector<std::string> expected;  // what the frame reads
};

// The height is fixed at 10, which is why the expected texts of these touches end in ",10".
void Down(InputState& s, int id, float x) {
    s.QueueTouch(id, TouchPhase::Began, {x, 10});
}
// Queued with a zero position, yet the cases expect the end at the finger's last place, such as "1
// Ended 5,10": a lift does not move the touch.
void Up(InputState& s, int id) {
    s.QueueTouch(id, TouchPhase::Ended, {});
}

TEST(InputStateTest, EventSequencesReadAsFrames) {
    const Case cases[] = {
        {"a tap between two frames is a press, then a release",
         {[](InputState& s) {
              Down(s, 1, 5);
              Up(s, 1);
          },
          {}},
         {"1 Began 5,10", "1 Ended 5,10", ""}},
        {"down, up and down again keeps the second press",
         {[](InputState& s) {
              // The three events take three frames: the press at 5, its end, then the press at 7.
              // The fourth frame shows the second finger press still down.
              Down(s, 1, 5);
              Up(s, 1);
              Down(s, 1, 7);
          },
          {},
          {},
          {}},
         {"1 Began 5,10", "1 Ended 5,10", "1 Began 7,10", "1 Stationary 7,10"}},
        {"a held finger that lifts and presses again ends before it begins",
         {[](InputState& s) { Down(s, 1, 5); },
          [](InputState& s) {
              Up(s, 1);
              Down(s, 1, 8);
          },
          {}},
         {"1 Began 5,10", "1 Ended 5,10", "1 Began 8,10"}},
        {"a move after a lift waits with the press it belongs to",
         {[](InputState& s) {
              Down(s, 1, 5);
              Up(s, 1);
              Down(s, 1, 6);
              // The move joins the press that is held back, so that press begins at 9, not at 6
              // with a move a frame later.
              s.QueueTouch(1, TouchPhase::Moved, {9, 10});
          },
          {},
          {}},
         {"1 Began 5,10", "1 Ended 5,10", "1 Began 9,10"}},
        {"other fingers are not held back",
         {[](InputState& s) {
              Down(s, 1, 5);
              Up(s, 1);
              Down(s, 1, 6);
              // Queued behind finger 1's delayed events, yet read in the first frame: the delay
              // applies to one finger, not to the whole queue.
              Down(s, 2, 20);
          },
          {}},
         {"1 Began 5,10; 2 Began 20,10", "1 Ended 5,10; 2 Stationary 20,10"}},
        {"a mouse click between two frames is one press and one release",
         {[](InputState& s) {
              // Button flags differ from touches: down and up can both be true in one frame, with
              // held false. The touch with id 0 that mirrors the mouse still takes two frames.
              s.QueueMouseMove({3, 4});
              s.QueueMouseButton(0, true);
              s.QueueMouseButton(0, false);
          },
          {}},
         {"0 Began 3,4; mouse down; mouse up", "0 Ended 3,4"}},
        {"a double click within one frame keeps the second click",
         {[](InputState& s) {
              s.QueueMouseMove({3, 4});
              s.QueueMouseButton(0, true);
              s.QueueMouseButton(0, false);
              // This press waits until the touch of the first click has ended, so the button reads
              // down again only in the third frame.
              s.QueueMouseButton(0, true);
          },
          {},
          {}},
         {"0 Began 3,4; mouse down; mouse up", "0 Ended 3,4",
          "0 Began 3,4; mouse down; mouse held"}},
        {"losing focus cancels touches and releases buttons and keys",
         {[](InputState& s) {
              Down(s, 1, 5);
              s.QueueMouseMove({3, 4});
              s.QueueMouseButton(0, true);
              s.QueueKey(KeyCode::Space, true);
          },
          [](InputState& s) { s.QueueFocusLost(); },
          {}},
         {"1 Began 5,10; 0 Began 3,4; mouse down; mouse held; space down; space held",
          "1 Canceled 5,10; 0 Canceled 3,4; mouse up; space up", ""}},
        {"a touch that begins in the frame focus goes reads Began, then Canceled",
         {[](InputState& s) {
              Down(s, 1, 5);
              s.QueueFocusLost();
          },
          {}},
         {"1 Began 5,10", "1 Canceled 5,10"}},
        {"a press after focus came back counts",
         {[](InputState& s) {
              // Down, up and held all read true in one frame: up comes from the lost focus and
              // held from the second press. The next frame shows the key held without another
              // down.
              s.QueueKey(KeyCode::Space, true);
              s.QueueFocusLost();
              s.QueueKey(KeyCode::Space, true);
          },
          {}},
         {"space down; space held; space up", "space held"}},
        {"the lift of a canceled finger is ignored",
         {[](InputState& s) { Down(s, 1, 5); }, [](InputState& s) { s.QueueFocusLost(); },
          [](InputState& s) { Up(s, 1); }},
         {"1 Began 5,10", "1 Canceled 5,10", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so that held fingers and buttons do not carry over.
        InputState input;
        for (size_t frame = 0; frame < c.expected.size(); ++frame) {
            // Events are queued before the frame begins, because beginning the frame is what makes
            // them readable.
            if (frame < c.frames.size() && c.frames[frame]) c.frames[frame](input);
            input.BeginFrame(1.0f / 60);
            EXPECT_EQ(Describe(input), c.expected[frame]) << "frame " << frame;
        }
    }
}

// The camera's pinch reads two touches and their movement this frame in pixels.
TEST(InputStateTest, TwoFingerPinchReadsBothTouchesAndTheirMovement) {
    Engine::Testing::Harness harness;
    harness.TouchDown(1, {400, 300});
    harness.TouchDown(2, {600, 300});
    // This frame takes in the presses, so the moves below read as Moved in a frame of their own.
    harness.Step();
    harness.TouchMove(1, {350, 300});
    harness.TouchMove(2, {650, 300});
    harness.Step();
    ASSERT_EQ(Engine::Input::touchCount(), 2);
    const Engine::Touch a = Engine::Input::GetTouch(0), b = Engine::Input::GetTouch(1);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(b.phase, TouchPhase::Moved);
    // Position minus movement gives the place in the frame before: 350 + 50 = 400 and 650 - 50 =
    // 600, so 200 apart. The fingers are now 300 apart.
    const float before =
        ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    EXPECT_FLOAT_EQ(before, 200);
    EXPECT_FLOAT_EQ(now, 300);
}

TEST(InputStateTest, TheAppSeesAFocusLossAsReleases) {
    Engine::Testing::Harness harness;
    harness.KeyDown(KeyCode::Escape);
    harness.MouseButton(1, true);
    harness.TouchDown(3, {10, 10});
    harness.Step();
    // Nothing is released by hand, so the releases read below can come only from the lost focus.
    harness.FocusLost();
    harness.Step();
    EXPECT_TRUE(Engine::Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Engine::Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Engine::Input::GetMouseButtonUp(1));
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).phase, TouchPhase::Canceled);
    // One frame later the canceled touch is gone, so the cancel is reported once.
    harness.Step();
    EXPECT_EQ(Engine::Input::touchCount(), 0);
    EXPECT_FALSE(Engine::Input::anyKeyDown());
}

TEST(InputStateTest, WheelNotchesReachTheScrollAxisForOneFrame) {
    Engine::Testing::Harness harness;
    harness.Scroll(1);
    harness.Scroll(2);
    harness.Step();
    // Notches queued before one frame add up, and each counts 0.1: 1 + 2 gives 0.3.
    EXPECT_FLOAT_EQ(Engine::Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    harness.Step();
    EXPECT_FLOAT_EQ(Engine::Input::GetAxis("Mouse ScrollWheel"), 0);
}

}  // namespace
