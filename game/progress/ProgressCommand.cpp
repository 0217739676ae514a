/*
 * Shows or edits the saved progress record from command-line words. The arguments are parsed
 * completely into a folder and a list of assignments before the disk is touched, so a typo in the
 * last word leaves the file as it was. Both actions then read the save file; show prints it, while
 * set applies the assignments to what was read, writes the whole record back and prints the
 * result.
 */
#include "game/progress/ProgressCommand.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/DataFolder.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFile.h"

namespace game {

namespace {

std::string UsageText() {
    std::string text =
        "usage: starlane progress show [--data-dir DIR]\n"
        "       starlane progress set FIELD=VALUE... [--data-dir DIR]\n"
        "fields:";
    for (const auto& [name, member] : kPlayerDataFields) text += " " + std::string(name);
    return text + "\n";
}

struct Assignment {
    std::int32_t PlayerData::*field;
    std::int32_t value;
};

// Returns the exit status for bad arguments, so callers can report and leave in one statement.
int Usage(std::ostream& err, const std::string& problem) {
    err << "starlane progress: " << problem << "\n" << UsageText();
    return 2;
}

// Accepts the text only if the number fills it: "12x" stops early at the x, "+5" and " 5" do not
// parse, and 2147483648 is out of range, so all four give nullopt. "-1" is fine.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int RunProgressCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "missing action (show or set)");
    const std::string& action = args[0];
    if (action != "show" && action != "set") return Usage(err, "unknown action '" + action + "'");

    std::optional<std::filesystem::path> dataDir;
    std::vector<Assignment> assignments;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--data-dir") {
            if (i + 1 >= args.size()) return Usage(err, "--data-dir needs a folder");
            // Steps over the folder word so that the loop does not take it for an assignment; if
            // the option is repeated, the last folder wins.
            dataDir = args[++i];
            continue;
        }
        if (action == "show") return Usage(err, "unexpected argument '" + std::string(arg) + "'");
        // Splits at the first '=', so coins=1=2 leaves the text "1=2", which ParseInt turns down.
        std::size_t eq = arg.find('=');
        if (eq == std::string_view::npos)
            return Usage(err, "expected FIELD=VALUE, got '" + std::string(arg) + "'");
        std::string_view name = arg.substr(0, eq);
        std::string_view text = arg.substr(eq + 1);
        // A null member pointer differs from a pointer to the first member, so lives still counts
        // as found.
        std::int32_t PlayerData::*field = nullptr;
        for (const auto& [fieldName, member] : kPlayerDataFields)
            if (fieldName == name) field = member;
        if (!field) return Usage(err, "unknown field '" + std::string(name) + "'");
        std::optional<std::int32_t> value = ParseInt(text);
        if (!value)
            return Usage(err, "value of " + std::string(name) + " is not a 32-bit integer: '" +
                                  std::string(text) + "'");
        assignments.push_back({field, *value});
    }
    if (action == "set" && assignments.empty()) return Usage(err, "set needs at least one FIELD=VALUE");

    std::string why;
    std::filesystem::path folder = dataDir ? *dataDir : engine::datafolder::Path(&why);
    if (folder.empty()) {
        err << "starlane progress: " << why << "; pass --data-dir\n";
        return 1;
    }
    // Like the game, a set makes the data folder it is pointed at.
    if (action == "set") why = engine::datafolder::Make(folder);
    if (!why.empty()) {
        err << "starlane progress: " << why << "\n";
        return 1;
    }
    std::filesystem::path path = folder / "playerInfo.dat";

    SaveFileRead read = SaveFile::Read(path);
    // Stops set as well: a file that exists but cannot be decoded is not replaced by a fresh
    // record.
    if (read.status == SaveFileRead::Status::Failed) {
        err << "starlane progress: cannot read the save file: " << read.error << "\n";
        return 1;
    }
    if (action == "show") {
        if (read.status == SaveFileRead::Status::Missing) {
            err << "starlane progress: no save file at " << path.string() << "\n";
            return 1;
        }
        // Failed and Missing have returned by now, and SaveFile::Read fills data whenever the
        // status is Loaded.
        out << read.data->ToString() << "\n";
        return 0;
    }

    PlayerData data = read.data.value_or(PlayerData{});
    // Applied in the order given, so coins=5 coins=9 ends with 9, and fields not named keep their
    // saved values.
    for (const Assignment& a : assignments) data.*a.field = a.value;
    std::string error = SaveFile::Write(path, data);
    if (!error.empty()) {
        err << "starlane progress: cannot save: " << error << "\n";
        return 1;
    }
    out << data.ToString() << "\n";
    return 0;
}

}  // namespace game
