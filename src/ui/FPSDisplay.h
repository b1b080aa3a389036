#pragma once
// FPSDisplay: a block of diagnostic text drawn over the picture with the immediate-mode GUI —
// the frame rate of the last sample, the average of the last 100 samples, seconds since the
// component's first frame, the heap in use in MiB, the screen resolution and the scene's name.
// At creation it asks the app for `v_TargetFrameRate` frames a second.
//
// Timing is the engine's real time (unscaled): every frame counts, and once more than
// updateInterval seconds passed since the last sample it takes one (frames over the time
// passed) into a ring of 100; the average is over the non-zero samples until the ring is full,
// then over all 100. Between samples a frame only counts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Rect.h"

namespace Project::UI {

class FPSDisplay : public Engine::Behaviour {
public:
    static constexpr int kSamples = 100;

    int v_TargetFrameRate = 60;

    // One label of the block: its rectangle (screen pixels from the top left) and text.
    struct Label {
        Engine::Rect rect;
        std::string text;
    };
    // The labels as drawn this frame, in drawing order.
    std::vector<Label> Labels() const;

    float fps() const { return _fps; }
    float average() const { return _fpsAlltemp; }
    float timer() const { return _timer; }
    int samplesInRing() const { return _c; }
    int nextSlot() const { return _f; }
    const std::array<float, kSamples>& samples() const { return _fpsAll; }

    // The process's heap in use, in bytes.
    static double UsedHeapBytes();

    template <class V>
    void Reflect(V& v) {
        v.Field("v_TargetFrameRate", v_TargetFrameRate);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    float _updateInterval = 0.5f;
    int _xLocation = 100;
    int _yLocation = 20;
    float _lastInterval = 0;
    float _frames = 0;
    float _fps = 0;
    float _timer = 0;
    float _startTime = 0;
    std::array<float, kSamples> _fpsAll{};
    float _fpsAlltemp = 0;
    uint8_t _f = 0;
    uint8_t _c = 0;
};

}  // namespace Project::UI
