#pragma once
// DefaultSettingsPreset: the defaults of the user's settings and the tuning of the camera, the
// selection outline, the rim light, the blink colour and the ripple. The values below are those
// of a new asset; the shipped "Presets/DefaultSettings" carries its own.
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationCurveCodec.h"
#include "platform/core/Assets.h"
#include "platform/math/Color.h"

namespace Project::Core {

// A speed range; the stored sensitivity picks the speed inside it.
struct SensivityValueData {
    float Min = 0;
    float Max = 0;

    template <class V>
    void Reflect(V& v) {
        v.Field("Min", Min);
        v.Field("Max", Max);
    }
    // Min + (Max - Min) * t, t = sensitivity / 100 clamped to 0..1.
    float At(int sensitivity) const;
};

class DefaultSettingsPreset : public Engine::ScriptableObject {
public:
    // The camera's speed ranges for one kind of input.
    struct SensivityData {
        SensivityValueData X;  // pitch, driven by vertical drags
        SensivityValueData Y;  // yaw, driven by horizontal drags
        SensivityValueData PerspectiveZoom;
        SensivityValueData OrthoZoom;

        template <class V>
        void Reflect(V& v) {
            v.Field("X", X);
            v.Field("Y", Y);
            v.Field("PerspectiveZoom", PerspectiveZoom);
            v.Field("OrthoZoom", OrthoZoom);
        }
    };

    int Volume = 50;
    int MusicVolume = 50;
    bool IsNotification = true;
    int Sensitivity = 50;
    SensivityData SensivityRangeMobile;  // touch input
    SensivityData SensivityRangeEditor;  // mouse input
    float MaxFov = 60;
    float MinFov = 15;
    float CameraFocusSpeed = 6;
    float CameraFovSpeed = 6;
    float CameraLocalSpeed = 6;
    float CameraUpDownDy = 0.2f;
    float CameraUpDownSpeed = 0.01f;
    float CameraUpDownSpeedMobile = 0.01f;
    Engine::Color OutlineColor{1, 1, 1, 1};
    Engine::AnimationCurve OutlineOffsetFromFov;  // outline width over the field of view
    float OutlineNoiseSpeed = 1;
    float OutlineNoiseTiling = 1;
    float OutlineNoisePower = 1;
    float OutlineFresnelPower = 1;
    Engine::Color RimLightColor{1, 1, 1, 1};
    Engine::Color BlinkColor{1, 1, 1, 1};
    float RippleWight = 0.5f;
    float RippleRadius = 5;
    float Speed = 5;  // growth of the blink ripple per second

    template <class V>
    void Reflect(V& v);
};

using SensivityData = DefaultSettingsPreset::SensivityData;

template <class V>
void DefaultSettingsPreset::Reflect(V& v) {
    v.Field("Volume", Volume);
    v.Field("MusicVolume", MusicVolume);
    v.Field("IsNotification", IsNotification);
    v.Field("Sensitivity", Sensitivity);
    v.Field("SensivityRangeMobile", SensivityRangeMobile);
    v.Field("SensivityRangeEditor", SensivityRangeEditor);
    v.Field("MaxFov", MaxFov);
    v.Field("MinFov", MinFov);
    v.Field("CameraFocusSpeed", CameraFocusSpeed);
    v.Field("CameraFovSpeed", CameraFovSpeed);
    v.Field("CameraLocalSpeed", CameraLocalSpeed);
    v.Field("CameraUpDownDy", CameraUpDownDy);
    v.Field("CameraUpDownSpeed", CameraUpDownSpeed);
    v.Field("CameraUpDownSpeedMobile", CameraUpDownSpeedMobile);
    v.Field("OutlineColor", OutlineColor);
    v.Field("OutlineOffsetFromFov", OutlineOffsetFromFov);
    v.Field("OutlineNoiseSpeed", OutlineNoiseSpeed);
    v.Field("OutlineNoiseTiling", OutlineNoiseTiling);
    v.Field("OutlineNoisePower", OutlineNoisePower);
    v.Field("OutlineFresnelPower", OutlineFresnelPower);
    v.Field("RimLightColor", RimLightColor);
    v.Field("BlinkColor", BlinkColor);
    v.Field("RippleWight", RippleWight);
    v.Field("RippleRadius", RippleRadius);
    v.Field("Speed", Speed);
}

}  // namespace Project::Core
