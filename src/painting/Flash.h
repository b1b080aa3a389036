#pragma once
// Flash: the flash of light after a photo. Switching its object on puts `light` out, then lights
// it at SplashLightIntensity and fades it linearly to 0 over `time` seconds; one frame after it
// reads 0 the object switches itself off, so switching it on again replays the flash. A flash cut
// short (its object switched off early) puts the light out rather than leave it half lit.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Light.h"

class Flash : public Engine::Behaviour {
public:
    float SplashLightIntensity = 2;
    float time = 0.7f;
    Engine::Ref<Engine::Light> light;

    template <class V>
    void Reflect(V& v) {
        v.Field("SplashLightIntensity", SplashLightIntensity);
        v.Field("time", time);
        v.Field("light", light);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine FadeOut();
};
