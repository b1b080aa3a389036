#pragma once
// Time: the frame clock. Every value is as of the current frame; nothing reads the wall clock
// but the runtime when it runs in real time.

namespace Engine {

struct TimeState {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;  // unscaled, advanced by the frame clock
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;

    // Starts a frame that took `unscaledDt` seconds.
    void Advance(double unscaledDt);
};

// Reads the current runtime's clock.
namespace Time {
float time();
float unscaledTime();
float deltaTime();
float unscaledDeltaTime();
float smoothDeltaTime();
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
int frameCount();
}  // namespace Time

}  // namespace Engine
