/*
 * Parsing and playing are separate stages. ParseReplay strips comments, turns each remaining line
 * into a ReplayCommand through the syntax table and checks that touches go down and up in a
 * sensible order, stopping at the first error. ReplayPlayer then walks the commands, one
 * BeginFrame call per frame, and sends them to a ReplaySink. Some commands end the frame and leave
 * work for later ones, such as a lift, a wait or the steps of a drag; the others run on within the
 * same frame. The player relies on limits the parser has checked.
 */
#include "platform/input/ReplayScript.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/input/KeyCode.h"
#include "platform/input/ReplayTargets.h"

namespace Engine {

namespace {

using Kind = ReplayCommand::Kind;

struct Syntax {
    const char* name;
    Kind kind;
    const char* arguments;  // names of the arguments, for the error text
    int count;
};

// A new command needs a row here, a case in ReplayPlayer::BeginFrame and, if it takes numbers or
// moves touches, cases in ParseLine and CheckTouches. The count is not used for tap-on,
// screenshot, state and console, whose argument is the rest of the line.
constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, "N", 1},
    {"tap", Kind::Tap, "X Y", 2},
    {"tap-on", Kind::TapOn, "TARGET", 1},
    {"touch-down", Kind::TouchDown, "ID X Y", 3},
    {"touch-move", Kind::TouchMove, "ID X Y", 3},
    {"touch-up", Kind::TouchUp, "ID", 1},
    {"drag", Kind::Drag, "X1 Y1 X2 Y2 FRAMES", 5},
    {"key", Kind::Key, "NAME", 1},
    {"wheel", Kind::Wheel, "NOTCHES", 1},
    {"screenshot", Kind::Screenshot, "PATH", 1},
    {"state", Kind::State, "PATH", 1},
    {"console", Kind::Console, "LINE", 1},
    {"quit", Kind::Quit, "", 0},
};

// The carriage return is among the trimmed characters, so a file with CRLF line ends parses like
// one with LF.
std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t begin = text.find_first_not_of(space);
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

// A word of the file as an error may repeat it: bytes that are not printable ASCII as \xNN, a
// backslash doubled (so the escapes stay unambiguous), and a long word cut with "…", since the
// file may be anything at all and the error goes to a terminal.
std::string Echo(const std::string& word) {
    // The limit counts bytes of the word and not of the output: 40 unprintable bytes become 160
    // characters.
    constexpr std::size_t kMaxBytes = 40;
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < kMaxBytes; ++i) {
        // Without the unsigned type a byte such as 0xE9 could be negative and index hex out of
        // range; here it gives "\xE9".
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (word.size() > kMaxBytes) out += "…";
    return out;
}

// from_chars skips no spaces and takes no plus sign, and the test against end refuses trailing
// text such as "12px". A number too large for int comes back as an error in ec. On failure *out
// may already be changed.
bool WholeNumber(const std::string& text, int* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && *out >= 0;
}

// from_chars also accepts "inf" and "nan", which is why the value must be checked as finite.
bool Coordinate(const std::string& text, float* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && std::isfinite(*out) && *out >= 0;
}

// A wheel turn: any finite number but 0, either way.
bool Notches(const std::string& text, float* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && std::isfinite(*out) && *out != 0;
}

// Where the line's comment starts: a '#' first on the line or after a space, so that a target's
// "#N" stays part of it.
std::size_t CommentStart(const std::string& line) {
    // In "tap-on Menu:item#2 # second" the first '#' follows a letter and is passed over, so the
    // comment starts at the second one.
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') return at;
    return std::string::npos;
}

bool NameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// The forms a tap-on target may take; what it names is found when the tap runs.
bool CheckTarget(const std::string& target, std::string* why) {
    std::string reason;
    // The target must not be empty; RestOfLine has already refused that case.
    if (target[0] == '@') {
        ControlTarget parsed;
        if (ParseControlTarget(target, &parsed, &reason)) return true;
    } else if (target[0] == '/') {
        if (target.size() > 1 && target.find("//") == std::string::npos && target.back() != '/')
            return true;
        reason = "an object path names each object between its slashes";
    } else {
        const std::size_t colon = target.find(':');
        // Both sides of the first colon must hold something, so ":x" and "x:" fail. NAME is
        // limited to letters, digits, '_' and '-', while REST may hold anything, further colons
        // included.
        bool named = colon != std::string::npos && colon > 0 && colon + 1 < target.size();
        for (std::size_t i = 0; named && i < colon; ++i)
            named = NameCharacter(target[i]);
        if (named) return true;
        reason = "a target is @Type.Method, /Object/Path or NAME:REST";
    }
    *why = "'tap-on' cannot use '" + Echo(target) + "': " + reason;
    return false;
}

// The rest of the line after the command's name, for commands whose argument may hold spaces.
bool RestOfLine(const std::string& line, const std::string& name, std::string* out,
                std::string* why) {
    *out = Trim(line.substr(line.find(name) + name.size()));
    if (!out->empty()) return true;
    *why = "'" + name + "' needs a " +
           (name == "tap-on"    ? "TARGET"
            : name == "console" ? "LINE"
                                : "PATH");
    return false;
}

// Parses one line without its comment; false with the reason in *why.
bool ParseLine(const std::string& line, ReplayCommand* command, std::string* why) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (name == s.name) syntax = &s;
    if (!syntax) {
        *why = "unknown command '" + Echo(name) + "'";
        return false;
    }
    command->kind = syntax->kind;
    // These arguments skip the word splitting below, so a path or console line keeps its inner
    // spaces.
    if (syntax->kind == Kind::Screenshot || syntax->kind == Kind::State ||
        syntax->kind == Kind::Console)
        return RestOfLine(line, name, &command->text, why);
    if (syntax->kind == Kind::TapOn)
        return RestOfLine(line, name, &command->text, why) && CheckTarget(command->text, why);
    std::vector<std::string> args;
    for (std::string word; words >> word;)
        args.push_back(word);
    if (int(args.size()) != syntax->count) {
        *why = "'" + name + "' takes " + std::to_string(syntax->count) +
               (syntax->count == 1 ? " argument" : " arguments") +
               (syntax->count ? std::string(" (") + syntax->arguments + ")" : "") + ", got " +
               std::to_string(args.size());
        return false;
    }
    // The two helpers write the reason themselves and return a bool, so the cases below can chain
    // them with && and stop at the first bad argument. The count check above keeps their indexes
    // in range.
    auto number = [&](int index, int* out) {
        if (WholeNumber(args[index], out)) return true;
        *why = "'" + name + "' needs a whole number of 0 or more, got '" + Echo(args[index]) + "'";
        return false;
    };
    auto coordinate = [&](int index, float* out) {
        if (Coordinate(args[index], out)) return true;
        *why =
            "'" + name + "' needs a pixel coordinate of 0 or more, got '" + Echo(args[index]) + "'";
        return false;
    };
    switch (syntax->kind) {
        case Kind::Wait:
            return number(0, &command->frames);
        case Kind::Tap:
            return coordinate(0, &command->x) && coordinate(1, &command->y);
        case Kind::TouchDown:
        case Kind::TouchMove:
            return number(0, &command->id) && coordinate(1, &command->x) &&
                   coordinate(2, &command->y);
        case Kind::TouchUp:
            return number(0, &command->id);
        case Kind::Drag:
            if (!coordinate(0, &command->x) || !coordinate(1, &command->y) ||
                !coordinate(2, &command->toX) || !coordinate(3, &command->toY) ||
                !number(4, &command->frames))
                return false;
            // With 0 frames the player would lift the touch without ever moving it to the end
            // point.
            if (command->frames < 1) {
                *why = "'drag' needs FRAMES of at least 1, got '" + Echo(args[4]) + "'";
                return false;
            }
            return true;
        case Kind::Key:
            // The word "None" is refused as well, since the lookup returns the same value for it
            // as for an unknown name.
            if (KeyCodeFromName(args[0]) == KeyCode::None) {
                *why = "unknown key '" + Echo(args[0]) + "'";
                return false;
            }
            command->text = args[0];
            return true;
        case Kind::Wheel:
            // The turn is stored in x, which the player hands to Scroll.
            if (!Notches(args[0], &command->x)) {
                *why = "'wheel' needs a number of notches, got '" + Echo(args[0]) + "'";
                return false;
            }
            return true;
        // Quit ends up here; its count of 0 has already ruled out arguments.
        default:
            return true;
    }
}

// Touches must go down before they move or end; taps and drags use touch 0.
bool CheckTouches(const ReplayCommand& command, std::set<int>* down, std::string* why) {
    // A tap or drag checks touch 0 without adding it to the set, because the player lifts it
    // before it runs the next command. So "touch-down 1 5 5" followed by a tap passes, while
    // "touch-down 0 5 5" followed by a tap is an error.
    auto needUp = [&](int id, const char* what) {
        if (!down->count(id)) return true;
        *why = std::string(what) + " while touch " + std::to_string(id) + " is still down";
        return false;
    };
    switch (command.kind) {
        case Kind::Tap:
            return needUp(0, "'tap'");
        case Kind::TapOn:
            return needUp(0, "'tap-on'");
        case Kind::Drag:
            return needUp(0, "'drag'");
        case Kind::TouchDown:
            if (!needUp(command.id, "'touch-down'")) return false;
            down->insert(command.id);
            return true;
        case Kind::TouchMove:
        case Kind::TouchUp:
            if (!down->count(command.id)) {
                *why = "touch " + std::to_string(command.id) + " is not down";
                return false;
            }
            if (command.kind == Kind::TouchUp) down->erase(command.id);
            return true;
        default:
            return true;
    }
}

}  // namespace

std::string ReplayError::text() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

// The script is built in a local and moved to *out at the very end, so a failed parse leaves the
// caller's script as it was. err may be null.
bool ParseReplay(const std::string& text, const std::string& fileName, ReplayScript* out,
                 ReplayError* err) {
    ReplayScript script;
    script.fileName = fileName;
    std::set<int> touchesDown;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Without a comment CommentStart gives npos, and substr then keeps the whole line.
        const std::string content = Trim(line.substr(0, CommentStart(line)));
        if (content.empty()) continue;
        ReplayCommand command;
        command.line = lineNumber;
        std::string why;
        // CheckTouches runs just for a line that parsed, so it sees a complete command. It carries
        // touchesDown from line to line, which makes the order of the lines matter.
        if (!ParseLine(content, &command, &why) || !CheckTouches(command, &touchesDown, &why)) {
            if (err) *err = ReplayError{fileName, lineNumber, why};
            return false;
        }
        script.commands.push_back(std::move(command));
    }
    *out = std::move(script);
    return true;
}

bool LoadReplayFile(const std::string& path, ReplayScript* out, ReplayError* err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (err)
            *err = ReplayError{path, 0,
                               std::string("cannot read the replay file: ") + std::strerror(errno)};
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Copying an empty file sets the fail bit on text and not on file, so an empty file gets
    // through and gives a script with no commands.
    if (file.bad()) {
        if (err) *err = ReplayError{path, 0, "cannot read the replay file"};
        return false;
    }
    return ParseReplay(text.str(), path, out, err);
}

ReplayPlayer::ReplayPlayer(ReplayScript script) : _script(std::move(script)) {}

// Reaching the end of the list is not enough: after a last tap or key the player needs one more
// frame to send the release, and stopping earlier would leave it held down.
bool ReplayPlayer::finished() const {
    return _next >= _script.commands.size() && _waitLeft == 0 && _drag < 0 && !_touchUpPending &&
           _keyUpPending.empty();
}

// Unfinished work comes first: a wait or a drag step uses up the whole frame, and pending releases
// go out before new commands start.
void ReplayPlayer::BeginFrame(ReplaySink& sink) {
    // For "wait 2" the frame that reads it sets the counter, the next two frames count it down and
    // the commands after it run in the third.
    if (_waitLeft > 0) {
        --_waitLeft;
        return;
    }
    if (_drag >= 0) {
        const ReplayCommand& d = _script.commands[_drag];
        if (_dragStep < d.frames) {
            ++_dragStep;
            // The last step sends the end point itself, so rounding in the interpolation cannot
            // leave the drag short. From x 10 to 30 in 4 frames the moves are 15, 20, 25 and 30,
            // after the press at 10.
            if (_dragStep == d.frames) {
                sink.TouchMove(0, d.toX, d.toY);
            } else {
                const float t = float(_dragStep) / float(d.frames);
                sink.TouchMove(0, d.x + (d.toX - d.x) * t, d.y + (d.toY - d.y) * t);
            }
            return;
        }
        // The lift gets a frame after the last move, and control then falls through, so the next
        // command can start in that same frame.
        sink.TouchUp(0);
        _drag = -1;
    }
    if (_touchUpPending) {
        sink.TouchUp(0);
        _touchUpPending = false;
    }
    if (!_keyUpPending.empty()) {
        sink.KeyUp(_keyUpPending);
        _keyUpPending.clear();
    }
    // A case that returns ends the frame, and one that breaks goes on to the next command. That is
    // how several touch commands in a row can act in one frame. A wait of 0 costs no frame either.
    while (_next < _script.commands.size()) {
        const ReplayCommand& c = _script.commands[_next++];
        switch (c.kind) {
            case Kind::Wait:
                if (c.frames > 0) {
                    _waitLeft = c.frames;
                    return;
                }
                break;
            case Kind::Tap:
                sink.TouchDown(0, c.x, c.y);
                _touchUpPending = true;
                return;
            case Kind::TapOn: {
                float x = 0, y = 0;
                std::string why;
                // The target is looked up now and not when parsing, since what it names may appear
                // during the run.
                if (!sink.Locate(c.text, &x, &y, &why)) {
                    _failed = true;
                    _error = ReplayError{_script.fileName, c.line,
                                         "'tap-on " + Echo(c.text) + "': " + why};
                    // Jumping to the end makes finished() true, because no wait, drag or release
                    // is pending at this point; the commands after the failed one are dropped.
                    _next = _script.commands.size();
                    return;
                }
                sink.TouchDown(0, x, y);
                _touchUpPending = true;
                return;
            }
            case Kind::Drag:
                sink.TouchDown(0, c.x, c.y);
                // _next has already moved past this command, so its index is one less. The index
                // is kept because later frames read the end points and the frame count from it.
                _drag = int(_next - 1);
                _dragStep = 0;
                return;
            case Kind::Key:
                sink.KeyDown(c.text);
                // An empty name means that no release is pending; the parser lets just known key
                // names through, so this one is not empty.
                _keyUpPending = c.text;
                return;
            case Kind::Wheel:
                sink.Scroll(c.x);
                return;
            case Kind::TouchDown:
                sink.TouchDown(c.id, c.x, c.y);
                break;
            case Kind::TouchMove:
                sink.TouchMove(c.id, c.x, c.y);
                break;
            case Kind::TouchUp:
                sink.TouchUp(c.id);
                break;
            case Kind::Screenshot:
                sink.Screenshot(c.text);
                break;
            case Kind::State:
                sink.State(c.text);
                break;
            case Kind::Console:
                sink.ConsoleLine(c.text);
                break;
            case Kind::Quit:
                sink.Quit();
                break;
        }
    }
}

}  // namespace Engine
