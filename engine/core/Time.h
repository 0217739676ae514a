#pragma once
// Frame time. Game code never reads the wall clock: headless runs feed a fixed frame time, so a
// run is reproducible to the bit.

namespace engine {

struct FrameTime {
    float deltaTime = 0;  // scaled by timeScale
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;  // game time: sum of scaled frame times
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;  // physics step, in game time
    long frameCount = 0;           // frames begun so far; the first frame is 1 while it runs
};

// Reads the current world's frame time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static long frameCount();
};

}  // namespace engine
