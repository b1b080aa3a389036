#include "painting/Flash.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void Flash::OnEnable() {
    if (light) light->intensity = 0;
    StartCoroutine(FadeOut());
}

void Flash::OnDisable() {
    if (light) light->intensity = 0;
}

Engine::Routine Flash::FadeOut() {
    float t = 0;
    float intensity = SplashLightIntensity;
    while (intensity > 0) {
        // A time of 0 (or less) fades at once instead of dividing by it.
        const float progress = time > 0 ? t / time : 1;
        intensity = Engine::Mathf::Lerp(SplashLightIntensity, 0, progress);
        if (light) light->intensity = intensity;
        t += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    gameObject()->SetActive(false);
}
