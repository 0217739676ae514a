/*
 * Looks around the running binary for the game's content and font, taking the first place that
 * exists. The two are searched separately, so they may come from different places.
 */
#include "app/Installation.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <system_error>

namespace app {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool IsContentFolder(const std::filesystem::path& p) {
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_directory(p / "scenes", ec);
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

InstalledData FindInstalledData(const std::filesystem::path& exeDir) {
    InstalledData found;
    found.fontPath = kSystemFont;
    // Joined to an empty path, the candidates below would be relative to the working directory.
    if (exeDir.empty()) return found;
    const std::filesystem::path share = exeDir / ".." / "share" / "starlane";
    if (IsContentFolder(exeDir / "content")) {
        found.content = (exeDir / "content").lexically_normal();
    } else if (IsContentFolder(share / "content")) {
        // /usr/bin/../share/starlane/content becomes /usr/share/starlane/content, by text alone.
        found.content = (share / "content").lexically_normal();
    }
    for (const auto& font : {exeDir / "fonts" / "DejaVuSans.ttf", share / "fonts" / "DejaVuSans.ttf"}) {
        if (IsFile(font)) {
            found.fontPath = font.lexically_normal().string();
            break;
        }
    }
    return found;
}

std::filesystem::path ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    // SDL leaves the string to the caller, so it is freed once copied.
    SDL_free(base);
    return dir;
}

}  // namespace app
