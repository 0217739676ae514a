#include "engine/core/ContentFiles.h"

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

Json ReadJson(const std::filesystem::path& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownName + ": file not found (" + path.string() + ")");
    try {
        return Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw ContentError(shownName + ": not valid JSON: " + e.what());
    }
}

}  // namespace engine::content
