#pragma once
// The per-user persistent data folder (where the save file lives).

#include <filesystem>
#include <optional>

namespace engine::datafolder {

// --data-dir wins; else $XDG_DATA_HOME/Starlane/Starlane, else ~/.local/share/Starlane/Starlane.
// An empty XDG_DATA_HOME counts as unset. Created (mode 0700) on first use.
void SetOverride(std::filesystem::path dir);
void ClearOverride();
// Empty when no folder can be found or made.
std::filesystem::path Path();

}  // namespace engine::datafolder
