#pragma once
// Where an installed or unpacked game finds its data, so that it runs without --content from a
// build tree, an unpacked archive or a system install.
//
//   <dir of the binary>/content                 a build tree (a link made by the build) or a
//                                               folder unpacked as one piece
//   <dir of the binary>/../share/starlane/...   an install under a prefix (/usr, /usr/local, a
//                                               staging root): content/ and fonts/
// Otherwise the content folder the build was made from, and the system's font.

#include <filesystem>
#include <string>

namespace app {

struct InstalledData {
    std::filesystem::path content;  // empty: the engine's default
    std::string fontPath;           // the interface font
};

// exeDir: the folder of the running binary (empty when unknown).
InstalledData FindInstalledData(const std::filesystem::path& exeDir);

// The folder of the running binary, or empty when the system does not say.
std::filesystem::path ExecutableDir();

}  // namespace app
