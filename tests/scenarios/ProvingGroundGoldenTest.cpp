// The proving ground flown with a fixed script of keys, its result reduced to one hash: the jet's
// placement and speed every frame and every log line, in order. Any change to what the
// simulation computes changes the hash, however small; a run is meant to repeat to the bit.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/scenarios/ProvingGroundFlight.h"

namespace test {
namespace {

// When a change to the simulation's results is meant, run this test and store the hash it
// reports here.
constexpr std::uint64_t kGoldenHash = 0x7a6dc8f6d802d2c9;

// FNV-1a, 64 bits.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    void Add(float v) { Add(&v, sizeof v); }
    void Add(const engine::Vec3& v) {
        for (int i = 0; i < 3; ++i) Add(v[i]);
    }
    void Add(const engine::Quat& q) {
        for (int i = 0; i < 4; ++i) Add(q[i]);
    }
    void Add(const std::string& s) { Add(s.data(), s.size() + 1); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

TEST_F(ProvingGroundFlight, AScriptedFlightRepeatsToTheBit) {
    // A jump, onto track R and back before its laser, a boost off the capsule, then on to rest.
    Script(
        "150 key down Space\n151 key up Space\n"
        "270 key down Right\n271 key up Right\n"
        "360 key down Left\n361 key up Left\n"
        "600 key down LeftControl\n660 key up LeftControl\n");
    Hash hash;
    int frames = 0;
    bool done = false;
    for (; frames < 60 * 60 && !done; ++frames) {
        Frame();
        game::Spaceship* jet = driver->jet();
        if (!jet) continue;
        const engine::Object& o = jet->object();
        hash.Add(o.position());
        hash.Add(o.rotation());
        hash.Add(jet->speed());
        done = jet->activeState() == game::ActiveState::IDLE && log.Contains("onSubLevelComplete");
    }
    for (const auto& line : log.lines()) hash.Add(line.text);

    ASSERT_TRUE(done) << "the station was not completed in " << frames << " frames";
    // The script still does what it says: nothing lost, and the capsule's boost used.
    EXPECT_EQ(log.Count("onShipCrashed"), 0);
    EXPECT_EQ(log.Count("onShipMissedTrack"), 0);
    EXPECT_EQ(log.Count("onBoostCollected"), 1);
    char shown[32];
    std::snprintf(shown, sizeof shown, "0x%016llx", static_cast<unsigned long long>(hash.value()));
    EXPECT_EQ(hash.value(), kGoldenHash)
        << "the flight's hash is now " << shown << " after " << frames << " frames, the jet at "
        << engine::ToString(Jet().object().position())
        << ". If the change to the simulation is meant, store it in kGoldenHash.";
}

}  // namespace
}  // namespace test
