/*
 * Advances the frame clock and gives the rest of the program free functions that read the current
 * runtime's copy. Totals are summed in double and narrowed to float on reading, so small steps
 * still count late in a long run.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace Engine {

void TimeState::Advance(double unscaledDt) {
    unscaledDt = std::max(0.0, unscaledDt);
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(unscaledDt);
    realtimeSinceStartup += unscaledDt;
    unscaledTime += unscaledDt;
    // The cap comes before the scale: a 2 s frame at scale 0.5 with the default cap adds about
    // 0.167 s here, while unscaledTime gets the full 2 s.
    deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * timeScale;
    time += deltaTime;
    // A gentle low-pass, enough to steady frame-rate readouts.
    smoothDeltaTime =
        frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
}

namespace Time {
float time() {
    return static_cast<float>(Runtime::Current().time().time);
}
float unscaledTime() {
    return static_cast<float>(Runtime::Current().time().unscaledTime);
}
float deltaTime() {
    return Runtime::Current().time().deltaTime;
}
float unscaledDeltaTime() {
    return Runtime::Current().time().unscaledDeltaTime;
}
float smoothDeltaTime() {
    return Runtime::Current().time().smoothDeltaTime;
}
float realtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().time().realtimeSinceStartup);
}
float timeScale() {
    return Runtime::Current().time().timeScale;
}
void SetTimeScale(float scale) {
    // Zero freezes scaled time; deltaTime keeps its value until the next Advance.
    Runtime::Current().time().timeScale = std::max(0.0f, scale);
}
int frameCount() {
    return Runtime::Current().time().frameCount;
}
}  // namespace Time

}  // namespace Engine
