#include "engine/core/ContentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/core/Errors.h"

#ifndef STARLANE_DEFAULT_CONTENT_DIR
#define STARLANE_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine::content {
namespace {
std::filesystem::path gRoot;
}

std::filesystem::path Root() {
    if (!gRoot.empty()) return gRoot;
    if (const char* env = std::getenv("STARLANE_CONTENT"); env && *env) return env;
    return STARLANE_DEFAULT_CONTENT_DIR;
}

void SetRoot(std::filesystem::path root) { gRoot = std::move(root); }

std::filesystem::path ScenePath(const std::string& name) { return Root() / "scenes" / (name + ".json"); }

std::filesystem::path TemplatePath(const std::string& name) {
    return Root() / "templates" / (name + ".json");
}

bool ValidName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == ' ' || ch == '_' || ch == '-' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

std::string JsonMessage(const Json::exception& e) {
    // "[json.exception.out_of_range.406] number overflow ...": the tag means nothing to an author.
    std::string_view what = e.what();
    if (auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos)
        what.remove_prefix(end + 2);
    return std::string(what);
}

Json ParseJson(std::string_view text, const std::string& shownName) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Not only syntax: a number too large for a double (1e400) is the library's out_of_range.
        throw ContentError(shownName + ": not valid JSON: " + JsonMessage(e));
    }
}

Json ReadJson(const std::filesystem::path& path, const std::string& shownName) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        throw ContentError(shownName + ": file not found (" + path.string() + ")");
    // A pipe or a device could block the load or feed it for ever.
    if (!std::filesystem::is_regular_file(status))
        throw ContentError(shownName + ": not a regular file (" + path.string() + ")");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot be read (" + path.string() + ")");
    // Read in pieces up to one byte past the limit, whatever the file grew to since the check: a
    // buffer of the whole limit would be filled and paged in for every small file.
    std::string text;
    char piece[1 << 16];
    while (text.size() <= kMaxFileBytes) {
        std::size_t want = std::min(sizeof piece, kMaxFileBytes + 1 - text.size());
        in.read(piece, static_cast<std::streamsize>(want));
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (static_cast<std::size_t>(in.gcount()) < want) break;
    }
    if (text.size() > kMaxFileBytes)
        throw ContentError(shownName + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    return ParseJson(text, shownName);
}

}  // namespace engine::content
