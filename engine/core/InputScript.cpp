#include "engine/core/InputScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"

namespace engine {

bool InputScript::Parse(const std::string& text, std::string* error) {
    actions_.clear();
    next_ = 0;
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
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameWord, verb;
        if (!(words >> frameWord)) continue;
        ScriptAction a;
        a.line = lineNo;
        auto [p, ec] = std::from_chars(frameWord.data(), frameWord.data() + frameWord.size(), a.frame);
        if (ec != std::errc() || p != frameWord.data() + frameWord.size() || a.frame < 0)
            return fail("'" + frameWord + "' is not a frame number");
        if (!(words >> verb)) return fail("missing action after the frame number");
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
        } else if (verb == "press" || verb == "release" || verb == "click") {
            a.kind = verb == "press"     ? ScriptAction::Kind::Press
                     : verb == "release" ? ScriptAction::Kind::Release
                                         : ScriptAction::Kind::Click;
            std::getline(words >> std::ws, a.path);
            while (!a.path.empty() &&
                   (a.path.back() == ' ' || a.path.back() == '\r' || a.path.back() == '\t'))
                a.path.pop_back();
            if (a.path.empty()) return fail("missing the object path after '" + verb + "'");
        } else {
            return fail("unknown action '" + verb + "' (key, press, release, click)");
        }
        actions_.push_back(std::move(a));
    }
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return true;
}

bool InputScript::LoadFile(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "script '" + file + "' " + why;
        return false;
    };
    // A device or a pipe could feed lines for ever (or block the open); only plain files.
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec) return fail("cannot be read: " + ec.message());
    if (!std::filesystem::is_regular_file(status)) return fail("is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    // At most one byte past the limit, whatever the file grew to since the check.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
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

bool InputScript::Apply(World& world, long frame, std::string* error) {
    while (next_ < actions_.size() && actions_[next_].frame <= frame) {
        const ScriptAction& a = actions_[next_++];
        switch (a.kind) {
            case ScriptAction::Kind::KeyDown:
                world.input().QueueKey(a.key, true);
                break;
            case ScriptAction::Kind::KeyUp:
                world.input().QueueKey(a.key, false);
                break;
            default: {
                const char* verb = a.kind == ScriptAction::Kind::Press     ? "press"
                                   : a.kind == ScriptAction::Kind::Release ? "release"
                                                                           : "click";
                std::string why = "no interface to " + std::string(verb) + " '" + a.path + "'";
                if (!pointer_ || !pointer_(world, a.path, verb, &why)) {
                    if (error) *error = "script line " + std::to_string(a.line) + ": " + why;
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace engine
