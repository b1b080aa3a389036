#pragma once
// ReplayScript: a text file of taps, drags and keys that drives the app as a person would.
//
// One command per line; `#` starts a comment (whole line or trailing); blank lines are ignored.
// Coordinates are pixels from the top-left of the window, as in a screenshot, and reach the sink
// unchanged. Touch ids and frame counts are whole numbers; coordinates may have decimals.
//
//   wait N                  let the next N frames pass without commands
//   tap X Y                 touch 0 down this frame, up at the start of the next
//   touch-down ID X Y       a touch begins
//   touch-move ID X Y       a touch that is down moves
//   touch-up ID             a touch that is down ends
//   drag X1 Y1 X2 Y2 FRAMES touch 0 down at X1 Y1, moves in FRAMES equal steps to X2 Y2, then up
//   key NAME                key down this frame, up the next (Escape, Space, Return, A, Alpha1 …)
//   screenshot PATH         capture the end of this frame to PATH (the rest of the line)
//   quit                    ask the app to quit
//
// A touch-move or touch-up of a touch that is not down, or a tap, drag or touch-down of a touch
// already down, is an error as well. What an error repeats of the file is safe to print: bytes
// that are not printable ASCII as \xNN, a backslash doubled, a word longer than 40 bytes cut
// with "…".
#include <string>
#include <vector>

namespace Engine {

struct ReplayCommand {
    enum class Kind { Wait, Tap, TouchDown, TouchMove, TouchUp, Drag, Key, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;    // 1-based line in the file
    int id = 0;      // touch id
    int frames = 0;  // wait N, drag FRAMES
    float x = 0, y = 0, toX = 0, toY = 0;
    std::string text;  // key name, screenshot path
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

// What a replay does to the app; the input layer implements it.
struct ReplaySink {
    virtual ~ReplaySink() = default;
    virtual void TouchDown(int id, float x, float y) = 0;
    virtual void TouchMove(int id, float x, float y) = 0;
    virtual void TouchUp(int id) = 0;
    virtual void KeyDown(const std::string& key) = 0;
    virtual void KeyUp(const std::string& key) = 0;
    // Capture the frame being started at its end, after it is drawn.
    virtual void Screenshot(const std::string& path) = 0;
    virtual void Quit() = 0;
};

// Plays a script frame by frame. Call BeginFrame once at the start of every frame, before input
// is read. Within a frame, commands run in order until one that takes frames:
//   wait N     frames f+1 … f+N run no commands; the next command runs on frame f+N+1
//              (wait 0 takes no frame);
//   tap, key   down on frame f; up at the start of frame f+1, then the next commands run there;
//   drag       down on frame f, a move on each of frames f+1 … f+FRAMES (linear, the last one
//              exactly at X2 Y2), up at the start of frame f+FRAMES+1, then the next commands.
// touch-down, touch-move, touch-up, screenshot and quit take no frame of their own.
// finished() is true once the last command has run and the frames and releases it owes are done.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayScript script);

    void BeginFrame(ReplaySink& sink);
    bool finished() const;
    const ReplayScript& script() const { return _script; }

private:
    ReplayScript _script;
    size_t _next = 0;
    int _waitLeft = 0;
    int _drag = -1;  // index of the drag in progress
    int _dragStep = 0;
    bool _touchUpPending = false;
    std::string _keyUpPending;
};

}  // namespace Engine
