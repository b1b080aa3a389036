#pragma once
// DebugConsoleWindow: the debug console on screen. Ctrl+Shift+D opens and closes it (a chord a
// child will not press by chance); while it is open, letters (Shift for capitals), digits and
// spaces type into its line, Backspace erases, Return runs the line and Up brings back the line
// run last. It is drawn with the immediate-mode GUI over the top of the screen: a dark band
// with the newest lines of the transcript and the line being typed. Keys typed into it still
// reach the rest of the app; the console is for the people who test it. While it is open, a
// replay's state snapshot has the key "console" (the line being typed and the transcript).
//
//     Engine::DebugConsoleWindow::Install();   // once, after the first scene has loaded
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Rect.h"

namespace Engine {

class DebugConsoleWindow : public Behaviour {
public:
    using OnePerObject = DebugConsoleWindow;

    // Adds the window to the current run on an object of its own that survives scene changes;
    // a second call returns the first window.
    static DebugConsoleWindow* Install();

    // One line of the window as drawn: its rectangle (screen pixels from the top left), text.
    struct Line {
        Rect rect;
        std::string text;
    };
    // The band and the lines drawn this frame for a screen of `width` x `height` at `dpi`:
    // nothing while the console is closed.
    static Rect Band(int width, int height, float dpi);
    static std::vector<Line> Lines(int width, int height, float dpi);

protected:
    void Update() override;
    void OnGUI() override;
};

}  // namespace Engine
