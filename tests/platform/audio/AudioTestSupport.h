#pragma once
// Test clips whose level is easy to measure: a constant value passes the mixer unchanged, so
// the RMS of the output is that value times the gain applied to it.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

inline std::unique_ptr<Engine::AudioClip> ConstantClip(float value, float seconds,
                                                       int frequency = 48000, int channels = 1) {
    auto clip = Engine::AudioClip::Create("constant", static_cast<int>(seconds * frequency),
                                          channels, frequency);
    for (float& s : clip->data())
        s = value;
    return clip;
}

inline std::string AudioFixtures() {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/fixtures";
}
