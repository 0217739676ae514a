#pragma once
// The content folder and its files: content/scenes/NAME.json, content/templates/NAME.json and
// the few designer files beside them (startup.json, materials, clips).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine::content {

// SetRoot, else $STARLANE_CONTENT, else the one the build was made from.
std::filesystem::path Root();
void SetRoot(std::filesystem::path root);
std::filesystem::path ScenePath(const std::string& name);
std::filesystem::path TemplatePath(const std::string& name);
// Names are plain: letters, digits, space, '_', '-', '.'; no folders.
bool ValidName(const std::string& name);

// Largest content file read; the shipped ones are well under 1 MiB.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// A JSON file; throws ContentError naming shownName if it is missing, not a regular file, too
// large or not JSON (any error the JSON library raises, e.g. a number out of a double's range).
Json ReadJson(const std::filesystem::path& path, const std::string& shownName);
// The same for text in memory.
Json ParseJson(std::string_view text, const std::string& shownName);
// A JSON library error's message without its "[json.exception...]" tag.
std::string JsonMessage(const Json::exception& e);

}  // namespace engine::content
