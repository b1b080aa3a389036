#pragma once
// The short sounds: soft button clicks, the part-selection chime, the painting sparkle, the
// camera shutter and the win jingle. All mono, quiet at the ends and free of harsh highs.
#include "Synth.h"

namespace SoundGen {

// `variant` 0, 1 or 2: three woody taps a little apart in pitch.
Buffer MakeClick(int rate, int variant);
Buffer MakeSelectPart(int rate);
Buffer MakeSparkle(int rate);
Buffer MakeShutter(int rate);
Buffer MakeWin(int rate);

}  // namespace SoundGen
