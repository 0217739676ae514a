/*
 * Chooses the folder for the program's data and creates it when it is absent. Path takes the
 * override if one is set, else builds a folder under Base, and passes it through Make before
 * returning it. Nothing is remembered between calls, so a changed override or environment takes
 * effect at the next one.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine::datafolder {
namespace {
std::optional<std::filesystem::path> gOverride;
constexpr const char* kOrg = "Starlane";
constexpr const char* kApp = "Starlane";

// A variable set to an empty text counts as unset. An empty result means neither gave a folder.
std::filesystem::path Base() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share";
    return {};
}
}  // namespace

void SetOverride(std::filesystem::path dir) { gOverride = std::move(dir); }
void ClearOverride() { gOverride.reset(); }

// Returns an empty text on success, otherwise the message to show.
std::string Make(const std::filesystem::path& dir) {
    std::error_code ec;
    auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::is_directory(status)) return {};
    if (std::filesystem::exists(status))
        return "cannot use data folder '" + dir.string() + "': it is not a folder";
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create data folder '" + dir.string() + "': " + ec.message();
    // Only a folder created here is limited to its owner; one that already existed keeps its
    // permissions.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    return {};
}

std::filesystem::path Path(std::string* why) {
    std::filesystem::path dir;
    // The override is used exactly as given, without the two subfolders added below.
    if (gOverride)
        dir = *gOverride;
    else {
        std::filesystem::path base = Base();
        if (base.empty()) {
            if (why) *why = "no data folder: neither XDG_DATA_HOME nor HOME is set";
            return {};
        }
        dir = base / kOrg / kApp;
    }
    std::string error = Make(dir);
    if (!error.empty()) {
        if (why) *why = error;
        return {};
    }
    return dir;
}

}  // namespace engine::datafolder
