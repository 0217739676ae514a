#pragma once
// Where the mixed sound goes. A device backend renders on its own thread in real time; the
// null backend moves the same positions by each frame's unscaled time and makes no sound.

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Once per frame on the main thread, with the frame's unscaled time in seconds.
    virtual void Update(double unscaledDeltaTime) = 0;
    virtual bool hasDevice() const = 0;
};

}  // namespace engine
