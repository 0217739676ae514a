#pragma once
// The content folder and its files: content/scenes/NAME.json, content/templates/NAME.json and
// the few designer files beside them (startup.json, materials, clips).

#include <filesystem>
#include <string>

#include "engine/core/Fields.h"

namespace engine::content {

// SetRoot, else $STARLANE_CONTENT, else the one the build was made from.
std::filesystem::path Root();
void SetRoot(std::filesystem::path root);
std::filesystem::path ScenePath(const std::string& name);
std::filesystem::path TemplatePath(const std::string& name);
// Names are plain: letters, digits, space, '_', '-', '.'; no folders.
bool ValidName(const std::string& name);

// A JSON file; throws ContentError naming shownName if it is missing or not JSON.
Json ReadJson(const std::filesystem::path& path, const std::string& shownName);

}  // namespace engine::content
