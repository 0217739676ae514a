/*
 * Exercises reading and writing of the save file on a real disk: what a read reports, which bytes
 * a write leaves, and what remains after a write fails. Failures come from an I/O object passed to
 * the write that breaks a chosen call, or from the state of the folder itself. The common thread
 * is that a save either replaces the old file completely or leaves it as it was, with no temporary
 * file left over.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "TempFolder.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/SaveFile.h"

using game::PlayerData;
using game::SaveFile;
using game::SaveFileRead;

namespace {

struct ProgressSaveFile : ::testing::Test {
    std::filesystem::path folder = test::FreshFolder();
    std::filesystem::path path = folder / "playerInfo.dat";
    // The two records differ in lives, station, coins and more, so their encoded bytes tell which
    // save is on disk.
    PlayerData older{3, 1, 1, 0, 100, 0, 0, 1};
    PlayerData newer{2, 1, 1, 1, 250, 1, 1, 2};

    // Copies the encoded record into a vector so that it compares directly with what ReadBytes
    // returns.
    std::vector<std::uint8_t> Encoded(const PlayerData& d) {
        auto b = game::PlayerDataCodec::Encode(d);
        return {b.begin(), b.end()};
    }
    // Detects a leftover temporary file. It is also true for an empty folder, so the tests check
    // the save's bytes separately.
    bool OnlyTheSaveFileIsThere() {
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename() != "playerInfo.dat") return false;
        return true;
    }
};

// Fails one of the calls a save makes.
class FailingIo : public game::SaveFileIo {
public:
    // Write fails at once, whereas ShortWrites lets part of the record out first, so the writer
    // has to cope with a partial count and then an error.
    enum class Step { Write, ShortWrites, Sync, Rename };
    explicit FailingIo(Step step) : step_(step) {}
    // Follows the POSIX convention: a byte count, or -1 with errno set. Calls not chosen to fail
    // go through to the real implementation.
    long Write(int fd, const void* data, std::size_t size) override {
        if (step_ == Step::ShortWrites) {
            // Half the record gets out, then the disk is full.
            if (written_ >= 124) return errno = ENOSPC, -1;
            // With the 248-byte record, the first call passes 124 bytes on and the count becomes
            // 124, so a second call for the rest gets ENOSPC.
            written_ += 124;
            return SaveFileIo::Write(fd, data, std::min<std::size_t>(size, 124));
        }
        if (step_ == Step::Write) return errno = EIO, -1;
        return SaveFileIo::Write(fd, data, size);
    }
    // The comma expression sets errno before yielding -1, so the caller finds the reason in place.
    int Sync(int fd) override { return step_ == Step::Sync ? (errno = EIO, -1) : SaveFileIo::Sync(fd); }
    int Rename(const char* from, const char* to) override {
        return step_ == Step::Rename ? (errno = EXDEV, -1) : SaveFileIo::Rename(from, to);
    }

private:
    Step step_;
    // Carries over between calls on the same object, so a new save needs a new FailingIo to start
    // from zero.
    std::size_t written_ = 0;
};

}  // namespace

TEST_F(ProgressSaveFile, MissingFileIsNotAnError) {
    // Missing is a status of its own, apart from Failed, so a caller can tell a first run from a
    // damaged save.
    SaveFileRead read = SaveFile::Read(path);
    EXPECT_EQ(read.status, SaveFileRead::Status::Missing);
    EXPECT_FALSE(read.data);
}

TEST_F(ProgressSaveFile, WritesExactly248BytesAndReadsThemBack) {
    ASSERT_EQ(SaveFile::Write(path, older), "");
    EXPECT_EQ(test::ReadBytes(path), Encoded(older));
    // The second write goes over an existing file, a different situation from creating one.
    ASSERT_EQ(SaveFile::Write(path, newer), "");
    EXPECT_EQ(test::ReadBytes(path), Encoded(newer));
    SaveFileRead read = SaveFile::Read(path);
    ASSERT_EQ(read.status, SaveFileRead::Status::Loaded) << read.error;
    EXPECT_EQ(*read.data, newer);
    EXPECT_TRUE(OnlyTheSaveFileIsThere());
}

TEST_F(ProgressSaveFile, LongerFileKeepsItsTail) {
    auto bytes = Encoded(older);
    // Makes 248 + 52 = 300 bytes. The values wrap at 256, for example 37 * 7 = 259 becomes 3,
    // giving a tail that is easy to tell from zero padding.
    for (int i = 0; i < 52; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    test::WriteBytes(path, bytes);

    SaveFileRead read = SaveFile::Read(path);
    ASSERT_EQ(read.status, SaveFileRead::Status::Loaded) << read.error;
    EXPECT_EQ(*read.data, older);

    // Writing the new record must keep the bytes past 248 from the old file, so the size stays at
    // 300.
    ASSERT_EQ(SaveFile::Write(path, newer), "");
    auto after = test::ReadBytes(path);
    ASSERT_EQ(after.size(), 300u);
    EXPECT_EQ(std::vector(after.begin(), after.begin() + 248), Encoded(newer));
    EXPECT_EQ(std::vector(after.begin() + 248, after.end()), std::vector(bytes.begin() + 248, bytes.end()));
}

TEST_F(ProgressSaveFile, CorruptFileFailsWithItsPathAndReason) {
    test::WriteBytes(path, {0, 1, 2});
    SaveFileRead read = SaveFile::Read(path);
    EXPECT_EQ(read.status, SaveFileRead::Status::Failed);
    EXPECT_NE(read.error.find(path.string()), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("data ends"), std::string::npos) << read.error;
}

TEST_F(ProgressSaveFile, FailedWriteLeavesTheOldFileIntact) {
    for (auto step : {FailingIo::Step::Write, FailingIo::Step::ShortWrites, FailingIo::Step::Sync,
                      FailingIo::Step::Rename}) {
        // Restores a known old save for every step, so one step's outcome cannot affect the next.
        ASSERT_EQ(SaveFile::Write(path, older), "");
        FailingIo io(step);
        std::string error = SaveFile::Write(path, newer, io);
        EXPECT_FALSE(error.empty()) << int(step);
        // Holds for the rename step too: a fully written temporary file does not touch the old
        // save until the rename succeeds.
        EXPECT_EQ(test::ReadBytes(path), Encoded(older)) << int(step);
        EXPECT_TRUE(OnlyTheSaveFileIsThere()) << int(step);
    }
}

TEST_F(ProgressSaveFile, ReadOnlyFolderFailsAndKeepsTheOldFile) {
    // Root bypasses the permission bits, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(SaveFile::Write(path, older), "");
    ::chmod(folder.c_str(), 0555);
    // The old file itself stays writable; what fails is creating a new file beside it. The mode is
    // restored before the checks, so a later run can empty the folder even if one of them fails.
    std::string error = SaveFile::Write(path, newer);
    ::chmod(folder.c_str(), 0755);
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(test::ReadBytes(path), Encoded(older));
}

// The temporary file is made new whatever lies at its name: nothing is written through a link
// or into bytes shared with another file, and the save file ends up a plain file of its own.
TEST_F(ProgressSaveFile, WhatLiesAtTheTemporaryNameIsNeverWrittenThrough) {
    // Has to match the temporary name the writer uses. With another name the laid item would stay
    // behind and the check that temp is gone would fail.
    std::filesystem::path temp = folder / "playerInfo.dat.tmp", other = folder / "other.txt";
    const std::vector<std::uint8_t> otherBytes = {'k', 'e', 'e', 'p'};
    struct Case {
        const char* what;
        std::function<void()> lay;
    } cases[] = {
        {"a link to another file", [&] { std::filesystem::create_symlink(other, temp); }},
        {"a link to nowhere",
         [&] {
             // With its target removed the link dangles, and opening it for creation would bring
             // other.txt back.
             std::filesystem::remove(other);
             std::filesystem::create_symlink(other, temp);
         }},
        {"a hard link to another file", [&] { std::filesystem::create_hard_link(other, temp); }},
        {"a stale, longer file", [&] { test::WriteBytes(temp, std::vector<std::uint8_t>(4096, 0xEE)); }},
    };
    for (auto& c : cases) {
        // Removing a link deletes the link and not its target, so leftovers from the previous case
        // go without following them.
        std::filesystem::remove(temp);
        std::filesystem::remove(path);
        test::WriteBytes(other, otherBytes);
        ASSERT_EQ(SaveFile::Write(path, older), "") << c.what;
        c.lay();
        // False for the dangling link alone. It is taken after lay, so the later check shows
        // whether the save itself created or removed the file.
        const bool otherThere = std::filesystem::exists(other);

        ASSERT_EQ(SaveFile::Write(path, newer), "") << c.what;
        // Renaming a reused link into place would make the save file a link.
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << c.what;
        // A stale file reused without truncation would leave 4096 - 248 = 3848 bytes of 0xEE after
        // the record.
        EXPECT_EQ(test::ReadBytes(path), Encoded(newer)) << c.what;
        // symlink_status does not follow links, so a dangling link still counts as present here,
        // where a plain exists on the path would report nothing.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp))) << c.what;
        EXPECT_EQ(std::filesystem::exists(other), otherThere) << c.what;
        if (otherThere) {
            EXPECT_EQ(test::ReadBytes(other), otherBytes) << c.what;
        }
    }
}

TEST_F(ProgressSaveFile, MissingFolderFails) {
    // The writer does not create missing parent folders; that is left to its caller.
    std::string error = SaveFile::Write(folder / "gone" / "playerInfo.dat", newer);
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}
