#pragma once
// ReplayScript: a text file of taps, drags and keys that drives the app as a person would, and
// of the snapshots that let a script check what the app shows without reading pixels.
//
// One command per line; `#` at the start of a line or after a space or tab starts a comment
// (a `#` inside a word, as in `@Type.Method#2`, does not); blank lines are ignored. Coordinates
// are pixels from the top-left of the window, as in a screenshot, and reach the sink unchanged.
// Touch ids and frame counts are whole numbers; coordinates may have decimals.
//
//   wait N                  let the next N frames pass without commands
//   tap X Y                 touch 0 down this frame, up at the start of the next
//   tap-on TARGET           a tap at the centre of what TARGET names (the rest of the line)
//   touch-down ID X Y       a touch begins
//   touch-move ID X Y       a touch that is down moves
//   touch-up ID             a touch that is down ends
//   drag X1 Y1 X2 Y2 FRAMES touch 0 down at X1 Y1, moves in FRAMES equal steps to X2 Y2, then up
//   key NAME                key down this frame, up the next (Escape, Space, Return, A, Alpha1 …)
//                           `key Escape` is the back key (a phone's back button)
//   wheel NOTCHES           the mouse wheel turned this frame by NOTCHES (not 0; decimals
//                           allowed): positive away from the user, negative toward
//   screenshot PATH         capture the end of this frame to PATH (the rest of the line)
//   state PATH              write a snapshot of the app at the end of this frame to PATH (the
//                           rest of the line), as JSON (below)
//   console LINE            open the debug console and run LINE in it (the rest of the line),
//                           as if typed there and sent with Return
//   quit                    ask the app to quit
//
// Targets of `tap-on`, found on the frame the tap goes down:
//   @Type.Method            the first visible, interactable control whose press calls that
//                           handler, in reading order (top to bottom, then left to right, by
//                           the top-left corner of its rectangle)
//   @Type.Method#N          the N-th such control (N from 1)
//   @Type.Method(ARG)       the first such control bound with the argument text ARG ("7",
//                           "true"; the text between the brackets, spaces kept)
//   /Root/Child/Name        the object at that path from a root object of a loaded scene: the
//                           centre of its control's rectangle, or else of its RectTransform on
//                           screen; it must be active and visible
//   NAME:REST               what the resolver registered for "NAME:" makes of it; without one,
//                           an error
//   part:NAME               (the painting viewer) a point of the shown character's part NAME
//                           that a tap selects it at from the current camera, well inside what
//                           is seen of it; a part that is absent, cannot be selected or is not
//                           visible is an error
// A target that is absent, hidden or (for @) not interactable stops the replay with an error
// that names the file and line; the app then exits with status 2.
//
// The snapshot of `state` is one JSON object; a key is there only when its feature exists in
// the app and has something to say, never with a made-up value:
//   "frame"         the frame's number (Time.frameCount)
//   "screens"       type names of the active screen controllers, e.g. ["LobbyController"]
//   "popups"        type names of the open popups, the top one last
//   "controls"      every visible control, in reading order, one entry per handler it calls
//                   (one with a null handler for a control that calls none):
//                   {"handler": "Type.Method" or null, "argument": text or null,
//                    "rect": [x, y, w, h] in pixels from the top-left, "interactable": bool}
//   "language"      the locale code, e.g. "en"
//   "volumes"       {"music": 0–100, "sound": 0–100} as the settings record stores them
//   "mixer"         {"music": dB, "sound": dB}: the levels the volumes set on the audio mixer
//   "settings"      while the settings screen shows: {"notifications": bool, "sliders":
//                   {"sound", "music", "sensitivity"}, each {"value", "rect": [x, y, w, h],
//                   "min": [x, y], "max": [x, y]}}, "min" and "max" where the handle stands at
//                   either end, so that `drag` can move a slider to a value
//   "tutorial"      the tutorial record's flags by their field names, e.g. {"IsTutorEnded": false}
//   "photos"        the number of photos stored, once the store has read them
//   "tutorialIndex", "tutorialPart"
//                   while there is a painting viewer: the index of the part the first-run
//                   tutorial uses and its name (null when the part list has no such part)
//   "character", "pose", "selectedPart", "layer", "parts", "complete"
//                   while the viewer shows a character: its name and pose number, the selected
//                   part's name (or null), the colour layer being painted, per part
//                   {"name", "painted", "layers": its number of colour layers, "colours": each
//                   layer's colour as "#RRGGBBAA"}, and whether every part is painted
//   "console"       while the debug console is open: {"input": the line being typed, "lines":
//                   its transcript, the oldest first}
//   "internet"      while the internet service exists (only once a parent switched the
//                   network on): {"available": bool, "address": index of the next probe address}
// "frame" comes first, the other keys follow in alphabetical order; later features add their
// own. The file is written whole or not at all; a snapshot that cannot be written fails the run
// (status 1) as a screenshot does.
//
// The input keeps a finger's new press for the frame after its release, so a tap that directly
// follows another reaches the app one frame late: end a script with a `wait` after its last tap
// if that tap must be seen.
//
// A touch-move or touch-up of a touch that is not down, or a tap, tap-on, drag or touch-down of a
// touch already down, is an error as well. What an error repeats of the file is safe to print:
// bytes that are not printable ASCII as \xNN, a backslash doubled, a word longer than 40 bytes
// cut with "…".
#include <string>
#include <vector>

namespace Engine {

struct ReplayCommand {
    enum class Kind {
        Wait,
        Tap,
        TapOn,
        TouchDown,
        TouchMove,
        TouchUp,
        Drag,
        Key,
        Wheel,
        Screenshot,
        State,
        Console,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;                          // 1-based line in the file
    int id = 0;                            // touch id
    int frames = 0;                        // wait N, drag FRAMES
    float x = 0, y = 0, toX = 0, toY = 0;  // wheel: x holds the notches
    std::string text;  // key name, tap-on target, screenshot or state path, console line
};

struct ReplayScript {
    std::string fileName;
    std::vector<ReplayCommand> commands;
};

struct ReplayError {
    std::string file;
    int line = 0;  // 0 when the file itself could not be read
    std::string message;
    std::string text() const;  // "FILE:LINE: message"
};

bool ParseReplay(const std::string& text, const std::string& fileName, ReplayScript* out,
                 ReplayError* err);
bool LoadReplayFile(const std::string& path, ReplayScript* out, ReplayError* err);

// What a replay does to the app; the host that runs it implements it.
struct ReplaySink {
    virtual ~ReplaySink() = default;
    // Where `tap-on`'s target is now, in pixels from the top-left; false with the reason when
    // it is absent or hidden.
    virtual bool Locate(const std::string& target, float* x, float* y, std::string* why) = 0;
    virtual void TouchDown(int id, float x, float y) = 0;
    virtual void TouchMove(int id, float x, float y) = 0;
    virtual void TouchUp(int id) = 0;
    virtual void KeyDown(const std::string& key) = 0;
    virtual void KeyUp(const std::string& key) = 0;
    // The mouse wheel turned by `notches` this frame (positive: away from the user).
    virtual void Scroll(float notches) = 0;
    // Capture the frame being started at its end, after it is drawn.
    virtual void Screenshot(const std::string& path) = 0;
    // Write the state snapshot at the end of the frame being started.
    virtual void State(const std::string& path) = 0;
    // Open the debug console and run `line` in it; a host without a console ignores it.
    virtual void ConsoleLine(const std::string& line) {}
    virtual void Quit() = 0;
};

// Plays a script frame by frame. Call BeginFrame once at the start of every frame, before input
// is read. Within a frame, commands run in order until one that takes frames:
//   wait N     frames f+1 … f+N run no commands; the next command runs on frame f+N+1
//              (wait 0 takes no frame);
//   tap, tap-on, key
//              down on frame f; up at the start of frame f+1, then the next commands run there;
//   wheel      the turn on frame f; the next commands run on frame f+1;
//   drag       down on frame f, a move on each of frames f+1 … f+FRAMES (linear, the last one
//              exactly at X2 Y2), up at the start of frame f+FRAMES+1, then the next commands.
// touch-down, touch-move, touch-up, screenshot, state, console and quit take no frame of their
// own.
// finished() is true once the last command has run and the frames and releases it owes are done,
// or once a command failed: a tap-on whose target cannot be located stops the script there, and
// error() names the file and line.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayScript script);

    void BeginFrame(ReplaySink& sink);
    bool finished() const;
    const ReplayScript& script() const { return _script; }
    // The command that stopped the script; null while none has.
    const ReplayError* error() const { return _failed ? &_error : nullptr; }

private:
    ReplayScript _script;
    size_t _next = 0;
    int _waitLeft = 0;
    int _drag = -1;  // index of the drag in progress
    int _dragStep = 0;
    bool _touchUpPending = false;
    std::string _keyUpPending;
    bool _failed = false;
    ReplayError _error;
};

}  // namespace Engine
