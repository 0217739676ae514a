#pragma once
// Draws nothing: keeps the counts of what it was given, for headless runs and tests.

#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    struct Counts {
        std::size_t cameras = 0, lights = 0, meshes = 0, subMeshDraws = 0, particleSystems = 0, particles = 0,
                    flares = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    const char* name() const override { return "null"; }
    void Draw(const DrawList& list) override;

    long frames() const { return frames_; }
    const Counts& last() const { return last_; }    // of the latest frame
    const Counts& total() const { return total_; }  // summed over all frames
    const RenderSettingsValues& lastSettings() const { return settings_; }
    const QualityLevel& lastQuality() const { return quality_; }

private:
    long frames_ = 0;
    Counts last_, total_;
    RenderSettingsValues settings_;
    QualityLevel quality_;
};

}  // namespace engine
