/*
 * Draws the debug console and turns key presses into edits of its input line. Update reads the
 * keys and changes the DebugConsole; OnGUI draws what Lines makes of that console's state, and
 * draws nothing when Lines comes back empty. Band and Lines work out the same line height from
 * FontSize, so the rows fit the band. Both are static and take the screen's size as arguments, so
 * the layout can be had without a window.
 */
#include "platform/console/DebugConsoleWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/console/DebugConsole.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/StateProviders.h"
#include "platform/input/Input.h"
#include "platform/ui/GUI.h"

namespace Engine {

namespace {

constexpr float kFontPixelsAt96 = 16;

int FontSize(float dpi) {
    // 96 dpi gives 16 pixels and 144 gives 24. A dpi under 48, zero included, counts as 48, which
    // would give 8, so the floor of 10 applies.
    return std::max(10, int(std::lround(kFontPixelsAt96 * std::max(dpi, 48.0f) / 96)));
}

bool Held(KeyCode a, KeyCode b) {
    return Input::GetKey(a) || Input::GetKey(b);
}

// What the keys pressed this frame type, in key order.
std::string Typed() {
    // Letters and digits come from their offset in KeyCode, which relies on A to Z and Alpha0 to
    // Alpha9 each being in unbroken order.
    const bool shift = Held(KeyCode::LeftShift, KeyCode::RightShift);
    std::string text;
    for (int k = int(KeyCode::A); k <= int(KeyCode::Z); ++k)
        if (Input::GetKeyDown(KeyCode(k)))
            text += char((shift ? 'A' : 'a') + (k - int(KeyCode::A)));
    for (int k = int(KeyCode::Alpha0); k <= int(KeyCode::Alpha9); ++k)
        if (Input::GetKeyDown(KeyCode(k))) text += char('0' + (k - int(KeyCode::Alpha0)));
    if (Input::GetKeyDown(KeyCode::Space)) text += ' ';
    return text;
}

}  // namespace

DebugConsoleWindow* DebugConsoleWindow::Install() {
    if (auto* existing = FindObjectOfType<DebugConsoleWindow>()) return existing;
    GameObject* object = GameObject::Create("DebugConsole");
    DontDestroyOnLoad(object);
    Runtime& runtime = Runtime::Current();
    // Uses Find, so that taking a snapshot does not create a console. The lambda holds the runtime
    // by reference and must not be called after that runtime is gone.
    StateProviders::Of(runtime).Set("console", [&runtime]() -> std::optional<StateProviders::Json> {
        DebugConsole* console = DebugConsole::Find(runtime);
        if (!console || !console->isOpen()) return std::nullopt;
        StateProviders::Json lines = StateProviders::Json::array();
        for (const std::string& line : console->transcript())
            lines.push_back(line);
        return StateProviders::Json{{"input", console->input()}, {"lines", lines}};
    });
    return object->AddComponent<DebugConsoleWindow>();
}

Rect DebugConsoleWindow::Band(int width, int height, float dpi) {
    const float lineHeight = std::round(FontSize(dpi) * 1.5f);
    // A screen 1080 high at 96 dpi has 24-pixel lines: 40% of it is 432 pixels, or 18 lines. A low
    // screen still gets three lines, cut to its height.
    const float lines = std::max(3.0f, std::floor(height * 0.4f / lineHeight));
    return Rect(0, 0, float(width), std::min(float(height), lines * lineHeight));
}

std::vector<DebugConsoleWindow::Line> DebugConsoleWindow::Lines(int width, int height, float dpi) {
    std::vector<Line> out;
    DebugConsole* console = DebugConsole::Find(Runtime::Current());
    if (!console || !console->isOpen()) return out;
    const float lineHeight = std::round(FontSize(dpi) * 1.5f);
    const float margin = std::round(lineHeight / 2);
    const Rect band = Band(width, height, dpi);
    const int rows = std::max(1, int(band.height / lineHeight));
    const auto& transcript = console->transcript();
    // The last row is kept for the input. With 18 rows and 30 transcript lines, 17 are shown,
    // entries 13 to 29, oldest at the top.
    const int shown = std::min<int>(rows - 1, int(transcript.size()));
    for (int i = 0; i < shown; ++i) {
        const std::string& text = transcript[transcript.size() - shown + i];
        out.push_back({Rect(margin, i * lineHeight, band.width - 2 * margin, lineHeight), text});
    }
    out.push_back({Rect(margin, (rows - 1) * lineHeight, band.width - 2 * margin, lineHeight),
                   "] " + console->input() + "_"});
    return out;
}

void DebugConsoleWindow::Update() {
    DebugConsole& console = DebugConsole::Of(Runtime::Current());
    const bool control = Held(KeyCode::LeftControl, KeyCode::RightControl);
    // Tested before the open check, since the chord must also work while closed. Returning at once
    // keeps its D out of the input line.
    if (control && Held(KeyCode::LeftShift, KeyCode::RightShift) && Input::GetKeyDown(KeyCode::D)) {
        console.SetOpen(!console.isOpen());
        return;
    }
    if (!console.isOpen() || control) return;
    if (Input::GetKeyDown(KeyCode::Return)) {
        console.Submit();
        return;
    }
    if (Input::GetKeyDown(KeyCode::UpArrow) && !console.history().empty()) {
        console.SetInput(console.history().back());
        return;
    }
    std::string line = console.input();
    if (Input::GetKeyDown(KeyCode::Backspace) && !line.empty()) line.pop_back();
    // Backspace acts before this frame's typing is added. On a frame without typing the text is
    // unchanged, and SetInput then requests no redraw.
    console.SetInput(line + Typed());
}

void DebugConsoleWindow::OnGUI() {
    const std::vector<Line> lines = Lines(Screen::width(), Screen::height(), Screen::dpi());
    if (lines.empty()) return;
    GUI::Box(Band(Screen::width(), Screen::height(), Screen::dpi()),
             Color(0.08f, 0.1f, 0.16f, 0.88f));
    GUI::LabelStyle style;
    style.font = "Fonts/Comfortaa-Regular";
    style.fontSize = FontSize(Screen::dpi());
    style.alignment = TextAnchor::MiddleLeft;
    style.textColor = Color(0.92f, 0.95f, 1, 1);
    for (const Line& line : lines)
        GUI::Label(line.rect, line.text, style);
}

}  // namespace Engine
