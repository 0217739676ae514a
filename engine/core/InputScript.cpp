/*
 * Reads a text script into a list of actions and plays it against a running world. Parse fills
 * actions_ and the parallel done_ flags, Apply then runs what is due at a given frame, and Finish
 * settles a wait still pending at the end. Waits cut the list into stretches: lines inside a
 * stretch run by due frame, but nothing below a wait runs before it is over. next_ marks the first
 * unfinished line, and waitBegun_ and logWatch_ belong to the wait at the end of the current
 * stretch.
 */
#include "engine/core/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/AppFocus.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectDump.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/World.h"

namespace engine {

// Sees the log lines written while an "await log" is in progress.
struct InputScript::LogWatch {
    struct State {
        std::string text;
        bool seen = false;
    };
    // Shared with the sink's lambda, which holds its own reference and so does not depend on the
    // address of this LogWatch.
    std::shared_ptr<State> state = std::make_shared<State>();
    int sink = -1;

    explicit LogWatch(std::string text) {
        state->text = std::move(text);
        sink = Log::AddSink([s = state](const LogLine& l) {
            // Matches the text anywhere in a line. Once set, seen stays set, and later lines skip
            // the search.
            if (!s->seen && l.text.find(s->text) != std::string::npos) s->seen = true;
        });
    }
    // Destroying the watch is what stops the listening, so resetting logWatch_ is enough to end
    // it.
    ~LogWatch() { Log::RemoveSink(sink); }
    // A copy would hold the same sink number, and both destructors would remove it.
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
};

// These are defaulted here, after LogWatch is defined, because destroying the pointer to it needs
// the complete type.
InputScript::InputScript() = default;
InputScript::~InputScript() = default;
InputScript::InputScript(InputScript&&) noexcept = default;
InputScript& InputScript::operator=(InputScript&&) noexcept = default;

namespace {

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
    return s;
}

// Takes all that is left of the line, so object paths may contain spaces. Gives an empty string
// when nothing is left.
std::string Rest(std::istringstream& words) {
    std::string rest;
    std::getline(words >> std::ws, rest);
    return TrimRight(rest);
}

// "123" or "+12"; false for anything else.
bool ParseFrame(const std::string& word, long& frame, bool& relative) {
    relative = !word.empty() && word[0] == '+';
    const char* b = word.data() + (relative ? 1 : 0);
    const char* e = word.data() + word.size();
    // from_chars would take a minus sign itself, and a plus has already been stripped, so "-3" and
    // "+-3" are both refused here. Comparing p with e below refuses trailing characters, as in
    // "12a".
    if (b == e || *b == '-' || *b == '+') return false;
    auto [p, ec] = std::from_chars(b, e, frame);
    return ec == std::errc() && p == e && frame >= 0;
}

// "1260x540": both sides whole numbers from 1 to the largest screen.
bool ParseSize(std::string_view word, int& width, int& height) {
    auto x = word.find('x');
    if (x == std::string_view::npos) return false;
    // The whole text must be used up, so "1260x540x2" fails on its second side. The outputs may
    // already have changed when the answer is false; Parse then drops the action.
    auto side = [](std::string_view digits, int& out) {
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return !digits.empty() && digits[0] != '-' && digits[0] != '+' && ec == std::errc() &&
               p == digits.data() + digits.size() && out >= 1 && out <= InputScript::kMaxScreenSide;
    };
    return side(word.substr(0, x), width) && side(word.substr(x + 1), height);
}

}  // namespace

// Clears all progress first, so one object can be given a new script. A bad line empties actions_
// again, which leaves Apply nothing to run from a half-read script.
bool InputScript::Parse(const std::string& text, std::string* error) {
    actions_.clear();
    done_.clear();
    next_ = 0;
    base_ = 0;
    waitBegun_ = false;
    logWatch_.reset();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        actions_.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A hash starts a comment anywhere in the line, so paths and log texts cannot contain one.
        // Blank and comment lines have been counted already, which keeps lineNo in step with the
        // file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first, verb;
        if (!(words >> first)) continue;
        ScriptAction a;
        a.line = lineNo;
        if (first == "await") {
            verb = first;
            a.relative = true;  // a wait without a frame begins as soon as the lines above have run
        } else {
            if (!ParseFrame(first, a.frame, a.relative)) return fail("'" + first + "' is not a frame number");
            if (!(words >> verb)) return fail("missing action after the frame number");
            // Matters for waits: Apply holds a framed wait back until its frame, while one without
            // a frame begins as soon as it is reached.
            a.framed = true;
        }
        if (verb == "key") {
            std::string dir, keyName, extra;
            if (!(words >> dir >> keyName)) return fail("expected 'key down|up KEY'");
            if (words >> extra) return fail("unexpected '" + extra + "' after the key");
            if (dir == "down")
                a.kind = ScriptAction::Kind::KeyDown;
            else if (dir == "up")
                a.kind = ScriptAction::Kind::KeyUp;
            else
                return fail("expected 'down' or 'up', got '" + dir + "'");
            auto key = ParseKey(keyName);
            if (!key) return fail("unknown key '" + keyName + "'");
            a.key = *key;
        } else if (verb == "press" || verb == "release" || verb == "click" || verb == "cancel" ||
                   verb == "dump") {
            a.kind = verb == "press"     ? ScriptAction::Kind::Press
                     : verb == "release" ? ScriptAction::Kind::Release
                     : verb == "click"   ? ScriptAction::Kind::Click
                     : verb == "cancel"  ? ScriptAction::Kind::Cancel
                                         : ScriptAction::Kind::Dump;
            a.path = Rest(words);
            if (a.path.empty()) return fail("missing the object path after '" + verb + "'");
        } else if (verb == "focus") {
            std::string state, extra;
            if (!(words >> state) || (state != "lost" && state != "gained"))
                return fail("expected 'focus lost|gained'");
            if (words >> extra) return fail("unexpected '" + extra + "' after the focus");
            a.kind = ScriptAction::Kind::Focus;
            // Focus has no member of its own and borrows value; Perform reads anything but 0 as
            // gained.
            a.value = state == "gained" ? 1 : 0;
        } else if (verb == "set") {
            a.kind = ScriptAction::Kind::Set;
            std::string rest = Rest(words);
            // Splits at the last space, since the path may hold spaces itself: "set Menu/Sound
            // Volume 0.5" gives the path "Menu/Sound Volume" and the value 0.5.
            auto space = rest.find_last_of(" \t");
            if (space == std::string::npos) return fail("expected 'set PATH VALUE'");
            a.path = TrimRight(rest.substr(0, space));
            std::string number = rest.substr(space + 1);
            auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), a.value);
            // from_chars also accepts "inf" and "nan", so finiteness needs its own test.
            if (ec != std::errc() || p != number.data() + number.size() || !std::isfinite(a.value))
                return fail("'" + number + "' is not a number");
            if (a.path.empty()) return fail("expected 'set PATH VALUE'");
        } else if (verb == "resize") {
            std::string size, extra;
            if (!(words >> size) || !ParseSize(size, a.width, a.height))
                return fail("expected 'resize WxH', each side 1 to " + std::to_string(kMaxScreenSide));
            if (words >> extra) return fail("unexpected '" + extra + "' after the size");
            a.kind = ScriptAction::Kind::Resize;
        } else if (verb == "await") {
            std::string rest = Rest(words);
            // The word log must stand alone: "await log ready" waits for a line containing
            // "ready", while "await logs/Door" waits for an object.
            if (rest == "log" || rest.rfind("log ", 0) == 0 || rest.rfind("log\t", 0) == 0) {
                a.kind = ScriptAction::Kind::AwaitLog;
                std::istringstream after(rest.substr(3));
                // For a log wait, path holds the text to look for.
                a.path = Rest(after);
            } else {
                a.kind = ScriptAction::Kind::AwaitPath;
                a.path = rest;
            }
            if (a.path.empty()) return fail("expected 'await PATH' or 'await log TEXT'");
        } else {
            return fail("unknown action '" + verb +
                        "' (key, press, release, click, set, dump, resize, await)");
        }
        actions_.push_back(std::move(a));
    }
    // One flag for each action, because the lines of a stretch may finish out of file order and
    // next_ alone could not record that.
    done_.assign(actions_.size(), false);
    return true;
}

bool InputScript::LoadFile(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "script '" + file + "' " + why;
        return false;
    };
    // A device or a pipe could feed lines for ever (or block the open); only plain files.
    std::error_code ec;
    // Follows symbolic links, so a link to a regular file is accepted.
    auto status = std::filesystem::status(file, ec);
    if (ec) return fail("cannot be read: " + ec.message());
    if (!std::filesystem::is_regular_file(status)) return fail("is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    // At most one byte past the limit, whatever the file grew to since the check.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early and sets the stream's fail state, which
    // is normal here; gcount gives the bytes that arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes)
        return fail("is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB");
    std::string why;
    if (!Parse(text, &why)) {
        if (error) *error = file + ": " + why;
        return false;
    }
    return true;
}

// Runs one action. False stops the script with an error that names its line; pointer_, setter_ and
// resizer_ may be unset, which fails only when an action needs them.
bool InputScript::Perform(World& world, const ScriptAction& a, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "script line " + std::to_string(a.line) + ": " + why;
        return false;
    };
    switch (a.kind) {
        case ScriptAction::Kind::KeyDown:
            // Only queued: the key changes state at the next Input::BeginFrame.
            world.input().QueueKey(a.key, true);
            return true;
        case ScriptAction::Kind::KeyUp:
            world.input().QueueKey(a.key, false);
            return true;
        case ScriptAction::Kind::Press:
        case ScriptAction::Kind::Release:
        case ScriptAction::Kind::Click:
        case ScriptAction::Kind::Cancel: {
            const char* verb = a.kind == ScriptAction::Kind::Press     ? "press"
                               : a.kind == ScriptAction::Kind::Release ? "release"
                               : a.kind == ScriptAction::Kind::Click   ? "click"
                                                                       : "cancel";
            // This text is the error when pointer_ is unset; when it is set, it can put its own
            // reason in why.
            std::string why = "no interface to " + std::string(verb) + " '" + a.path + "'";
            return (pointer_ && pointer_(world, a.path, verb, &why)) || fail(why);
        }
        case ScriptAction::Kind::Dump: {
            Object* o = FindByPath(world, a.path);
            // A missing object is worth a log line but does not fail the script.
            if (!o) {
                Log::Info("dump: no object '" + a.path + "'");
                return true;
            }
            for (const std::string& line : DumpLines(*o)) Log::Info(line);
            return true;
        }
        case ScriptAction::Kind::Focus:
            AppFocus::Of(world).SetFocused(a.value != 0);
            return true;
        case ScriptAction::Kind::Set: {
            std::string why = "no interface to set '" + a.path + "'";
            return (setter_ && setter_(world, a.path, a.value, &why)) || fail(why);
        }
        case ScriptAction::Kind::Resize:
            if (!resizer_) return fail("no screen to resize");
            resizer_(world, a.width, a.height);
            return true;
        case ScriptAction::Kind::AwaitPath:
        case ScriptAction::Kind::AwaitLog:
            // Apply deals with waits through BeginWait and CheckWait and does not pass them here.
            break;
    }
    return true;
}

void InputScript::BeginWait(const ScriptAction& a) {
    // Apply may begin a wait along with the lines above it and call again on reaching it. A second
    // watch would replace the first and forget a match it had already seen.
    if (waitBegun_) return;
    waitBegun_ = true;
    if (a.kind == ScriptAction::Kind::AwaitLog) logWatch_ = std::make_unique<LogWatch>(a.path);
}

// True once the wait is over.
bool InputScript::CheckWait(World& world, const ScriptAction& a, long frame) {
    // A log wait remembers a match between checks, whereas a path wait asks whether the object is
    // active at this moment.
    bool over = false;
    if (a.kind == ScriptAction::Kind::AwaitLog) {
        over = logWatch_ && logWatch_->state->seen;
    } else {
        Object* o = FindByPath(world, a.path);
        over = o && o->activeInHierarchy();
    }
    if (over) {
        // Makes room for the next wait, which would otherwise count as begun already, and records
        // the frame at which this one ended.
        waitBegun_ = false;
        logWatch_.reset();
        base_ = frame;
    }
    return over;
}

// True means the script can go on, which includes being finished, waiting or having nothing due;
// false comes only from a failed Perform. The loop lets one call pass several stretches: when a
// wait ends, the lines below it that are already due run in the same frame.
bool InputScript::Apply(World& world, long frame, std::string* error) {
    for (;;) {
        if (next_ >= actions_.size()) return true;
        if (actions_[next_].IsWait()) {
            const ScriptAction& w = actions_[next_];
            // Blocks everything below until the wait's own frame. Once the wait has begun, the
            // frame is no longer tested.
            if (!waitBegun_ && w.framed && Due(w) > frame) return true;
            BeginWait(w);
            if (!CheckWait(world, w, frame)) return true;
            done_[next_++] = true;
            continue;
        }
        // The lines up to the next wait run in frame order, each once it is due.
        std::size_t end = next_;
        while (end < actions_.size() && !actions_[end].IsWait()) ++end;
        // Due lines can lie behind ones that are not, so the whole stretch is searched.
        std::vector<std::size_t> due;
        for (std::size_t i = next_; i < end; ++i)
            if (!done_[i] && Due(actions_[i]) <= frame) due.push_back(i);
        // Stable, so lines due at the same frame keep their file order. With lines for frames 10,
        // 5 and 10 all pending at frame 10, the second runs first, then the first, then the third.
        std::stable_sort(due.begin(), due.end(),
                         [&](std::size_t x, std::size_t y) { return Due(actions_[x]) < Due(actions_[y]); });
        // A wait begins with the last line above it, so it sees what that line makes happen
        // (a click's own log line).
        std::size_t open = 0;
        for (std::size_t i = next_; i < end; ++i) open += done_[i] ? 0 : 1;
        // When as many lines are open as are due, this pass completes the stretch. The watch then
        // starts before any of them runs, so a log line from each of them can end the wait.
        if (end < actions_.size() && open == due.size() && !due.empty()) {
            const ScriptAction& w = actions_[end];
            if (!w.framed || Due(w) <= frame) BeginWait(w);
        }
        for (std::size_t i : due) {
            // Marked before it runs, so a failing line is not repeated if Apply is called again.
            done_[i] = true;
            if (!Perform(world, actions_[i], error)) return false;
        }
        while (next_ < end && done_[next_]) ++next_;
        // Some line of the stretch is not due yet, so the rest is left for a later frame.
        // Otherwise next_ is at the wait or the end, and the loop looks at it at once.
        if (next_ < end) return true;
    }
}

// A framed wait whose frame has not come does not count, as it has not begun.
bool InputScript::waiting() const { return waitBegun_ && next_ < actions_.size(); }

std::string InputScript::WaitingFor() const {
    if (!waiting()) return {};
    const ScriptAction& w = actions_[next_];
    return w.kind == ScriptAction::Kind::AwaitLog ? "a log line containing '" + w.path + "'"
                                                  : "'" + w.path + "'";
}

// Checks a begun wait one last time, as its condition may have come true since the last Apply.
// Only that wait decides the result: lines that have not run, below it or not yet due, are no
// error.
bool InputScript::Finish(World& world, long frame, std::string* error) {
    if (!waiting()) return true;
    if (CheckWait(world, actions_[next_], frame)) {
        done_[next_++] = true;
        return true;
    }
    if (error)
        *error = "script line " + std::to_string(actions_[next_].line) +
                 ": the run ended while still waiting for " + WaitingFor();
    return false;
}

}  // namespace engine
