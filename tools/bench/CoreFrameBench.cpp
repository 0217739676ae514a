// One frame of a world of 2,000 objects with two components each, against an empty loop over
// the same number of plain virtual calls.

#include "engine/core/Engine.h"
#include "tools/bench/RatioReporter.h"

namespace {

constexpr int kObjects = 2000;

class Spin : public engine::Component {
public:
    STARLANE_COMPONENT(Spin);
    float speed = 90;

protected:
    void OnUpdate() override {
        object().SetLocalRotation(object().localRotation() *
                                  engine::Euler(0, speed * engine::Time::deltaTime(), 0));
    }
};

class Drift : public engine::Component {
public:
    STARLANE_COMPONENT(Drift);

protected:
    void OnLateUpdate() override {
        object().SetLocalPosition(object().localPosition() + engine::Vec3{0, 0, engine::Time::deltaTime()});
    }
};

struct Plain {
    virtual ~Plain() = default;
    virtual void Tick() {}
};

// The baseline: the loop a frame must at least make, a virtual call per component and stage.
void BM_EmptyLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < 2 * kObjects; ++i) items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (int stage = 0; stage < 5; ++stage)
            for (auto& p : items) {
                Plain* q = p.get();
                benchmark::DoNotOptimize(q);  // keeps the call virtual
                q->Tick();
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kObjects);
}
BENCHMARK(BM_EmptyLoop);

void BM_Frame2000Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) {
        engine::Object* o = world.CreateObject("O" + std::to_string(i));
        o->AddComponent<Spin>();
        o->AddComponent<Drift>();
    }
    world.Frame(1.0f / 60);  // starts everything
    for (auto _ : state) world.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 2 * kObjects);
}
BENCHMARK(BM_Frame2000Objects);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_Frame2000Objects", "BM_EmptyLoop"}});
}
