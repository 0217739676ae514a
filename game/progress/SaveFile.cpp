#include "game/progress/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "game/progress/PlayerDataCodec.h"

namespace game {

namespace {

// Far more than any record stream we write; keeps a stray huge file from being read whole.
constexpr std::size_t kMaxReadBytes = 1 << 20;

std::string Reason(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Close() {
        int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// Reads up to limit bytes from offset on; false with errno set on failure.
bool ReadAll(int fd, off_t offset, std::size_t limit, std::vector<std::uint8_t>& out) {
    out.clear();
    std::uint8_t buffer[4096];
    while (out.size() < limit) {
        std::size_t want = std::min(sizeof buffer, limit - out.size());
        ssize_t n = ::pread(fd, buffer, want, offset + off_t(out.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    return true;
}

bool WriteAll(SaveFileIo& io, int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        long n = io.Write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

long SaveFileIo::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SaveFileIo::Sync(int fd) { return ::fsync(fd); }
int SaveFileIo::Rename(const char* from, const char* to) { return ::rename(from, to); }

SaveFileRead SaveFile::Read(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return {SaveFileRead::Status::Missing, std::nullopt, {}};
        return {SaveFileRead::Status::Failed, std::nullopt, Reason("cannot open", path, errno)};
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadAll(fd.get(), 0, kMaxReadBytes, bytes))
        return {SaveFileRead::Status::Failed, std::nullopt, Reason("cannot read", path, errno)};
    fd.Close();
    PlayerDataDecode decoded = PlayerDataCodec::Decode(bytes);
    if (!decoded.data)
        return {SaveFileRead::Status::Failed, std::nullopt, path.string() + ": " + decoded.error};
    return {SaveFileRead::Status::Loaded, decoded.data, {}};
}

std::string SaveFile::Write(const std::filesystem::path& path, const PlayerData& data) {
    SaveFileIo io;
    return Write(path, data, io);
}

std::string SaveFile::Write(const std::filesystem::path& path, const PlayerData& data, SaveFileIo& io) {
    auto record = PlayerDataCodec::Encode(data);
    std::vector<std::uint8_t> content(record.begin(), record.end());

    // What lies behind the record in an older, longer file stays there.
    {
        Fd old(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (old.get() < 0 && errno != ENOENT) return Reason("cannot open", path, errno);
        if (old.get() >= 0) {
            std::vector<std::uint8_t> tail;
            struct stat st {};
            if (::fstat(old.get(), &st) != 0) return Reason("cannot read", path, errno);
            std::size_t size = st.st_size > 0 ? std::size_t(st.st_size) : 0;
            if (size > kPlayerDataSize) {
                if (!ReadAll(old.get(), off_t(kPlayerDataSize), size - kPlayerDataSize, tail))
                    return Reason("cannot read", path, errno);
                content.insert(content.end(), tail.begin(), tail.end());
            }
        }
    }

    std::filesystem::path temp = path;
    temp += ".tmp";
    // Whatever a crash or someone else left there goes: a link would lead the write into another
    // file (and then become the save file), a hard link would share its bytes with one.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Reason("cannot remove", temp, errno);
    // Exclusive creation never follows a link and fails if anything appeared there meanwhile.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0) return Reason("cannot create", temp, errno);
    auto fail = [&](const char* what) {
        std::string reason = Reason(what, temp, errno);
        ::unlink(temp.c_str());
        return reason;
    };
    if (!WriteAll(io, fd.get(), content.data(), content.size())) return fail("cannot write");
    if (io.Sync(fd.get()) != 0) return fail("cannot flush");
    if (fd.Close() != 0) return fail("cannot close");
    if (io.Rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = Reason("cannot replace", path, errno);
        ::unlink(temp.c_str());
        return reason;
    }
    // Makes the rename itself durable; the new file is already complete either way.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace game
