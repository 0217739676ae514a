// Cost of a progress save and load against the raw 248-byte file transfer they wrap.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "engine/core/DataFolder.h"
#include "engine/core/World.h"
#include "game/progress/GameControl.h"
#include "tools/bench/RatioReporter.h"

namespace {

// The process id in the name keeps two runs at the same time out of each other's folder.
std::filesystem::path BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("progress_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Points the data folder at a scratch directory before GameControl is created, so the benchmarks
// work on their own save file. The destructor body runs before the members are destroyed, so the
// folder is deleted while the world still exists. Each benchmark builds one outside its timed
// loop.
struct Fixture {
    Fixture() : folder(BenchFolder()) {
        engine::datafolder::SetOverride(folder);
        game::GameControl* gc = world.CreateObject("GameControl")->AddComponent<game::GameControl>();
        gc->SetLives(3);  // makes the file
        control = gc;
    }
    ~Fixture() {
        engine::datafolder::ClearOverride();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    engine::World world;
    game::GameControl* control = nullptr;
};

// What the game did before: write the record in place and close; made durable, the floor for
// any save that survives a power cut.
void RawWrite248(benchmark::State& state, bool durable) {
    Fixture f;
    std::array<std::uint8_t, 248> bytes{};
    // Next to the save file, so both writes go to the same file system.
    std::string path = game::GameControl::PLAYER_DATA_FILE_PATH + ".raw";
    for (auto _ : state) {
        // Opened without O_TRUNC, so after the first pass each write overwrites the same 248 bytes
        // in place.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0666);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        if (durable) ::fsync(fd);
        ::close(fd);
    }
}

void BM_RawWrite248(benchmark::State& state) { RawWrite248(state, false); }
void BM_RawWrite248Fsync(benchmark::State& state) { RawWrite248(state, true); }

// Reads the file that the fixture's SetLives() call made.
void BM_RawRead248(benchmark::State& state) {
    Fixture f;
    std::array<std::uint8_t, 248> bytes{};
    for (auto _ : state) {
        int fd = ::open(game::GameControl::PLAYER_DATA_FILE_PATH.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
}

void BM_Save(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.control->Save();
}

void BM_Load(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.control->Load();
}

}  // namespace

BENCHMARK(BM_RawWrite248);
BENCHMARK(BM_RawWrite248Fsync);
BENCHMARK(BM_Save);
BENCHMARK(BM_RawRead248);
BENCHMARK(BM_Load);

int main(int argc, char** argv) {
    // Google Benchmark names a run after its function, so these strings must follow any rename
    // above. Save is compared with both raw writes, since only the fsync one waits for the disk.
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_Save", "BM_RawWrite248"}, {"BM_Save", "BM_RawWrite248Fsync"}, {"BM_Load", "BM_RawRead248"}});
}
