#pragma once
// The per-user persistent data folder (where the save file lives).

#include <filesystem>
#include <optional>
#include <string>

namespace engine::datafolder {

// --data-dir wins; else $XDG_DATA_HOME/Starlane/Starlane, else ~/.local/share/Starlane/Starlane.
// An empty XDG_DATA_HOME counts as unset. Created (mode 0700) on first use.
void SetOverride(std::filesystem::path dir);
void ClearOverride();
// Empty when no folder can be found or made; why, when given, then says what stood in the way.
std::filesystem::path Path(std::string* why = nullptr);
// Makes dir and its missing parents (the folder itself mode 0700). "" when dir is a folder
// afterwards, else the reason in one line: "cannot create data folder 'DIR': Read-only file system".
std::string Make(const std::filesystem::path& dir);

}  // namespace engine::datafolder
