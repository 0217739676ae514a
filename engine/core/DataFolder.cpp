#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine::datafolder {
namespace {
std::optional<std::filesystem::path> gOverride;
constexpr const char* kOrg = "Starlane";
constexpr const char* kApp = "Starlane";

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

std::filesystem::path Path() {
    std::filesystem::path dir;
    if (gOverride)
        dir = *gOverride;
    else {
        std::filesystem::path base = Base();
        if (base.empty()) return {};
        dir = base / kOrg / kApp;
    }
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return {};
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    return dir;
}

}  // namespace engine::datafolder
