#pragma once
// Reading and writing the save file on disk.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "game/progress/PlayerData.h"

namespace game {

// The file calls a save makes that can fail on a real disk; tests replace them to make one fail.
class SaveFileIo {
public:
    virtual ~SaveFileIo() = default;
    virtual long Write(int fd, const void* data, std::size_t size);  // as write(2)
    virtual int Sync(int fd);                                        // as fsync(2)
    virtual int Rename(const char* from, const char* to);            // as rename(2)
};

struct SaveFileRead {
    enum class Status { Loaded, Missing, Failed };
    Status status = Status::Failed;
    std::optional<PlayerData> data;  // when Loaded
    std::string error;               // when Failed
};

class SaveFile {
public:
    static SaveFileRead Read(const std::filesystem::path& path);

    // Replaces the file in one step (temporary file, fsync, rename), so a crash or a full disk
    // leaves either the old file or the new one. The temporary file is always made new: what
    // lies at its name (a stale file, a link) is removed first, never written through. Bytes of an old,
    // longer file after the record are kept behind it. Returns an empty string on success, else the reason.
    static std::string Write(const std::filesystem::path& path, const PlayerData& data);
    static std::string Write(const std::filesystem::path& path, const PlayerData& data, SaveFileIo& io);
};

}  // namespace game
