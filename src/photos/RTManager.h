#pragma once
// RTManager: the scene's one full-screen render target, filled with the scene's cameras or with
// the finished frame and blurred in place, for backdrops behind user-interface panels. The
// target is kept while the screen size stays the same, so every backdrop shows the same one and a
// new capture changes them all. The scene must hold an RTManager with `blurMaterial` set (the
// built-in "Blur" shader or one with the same passes); one made on demand has none and cannot
// blur. Once no backdrop has shown the target for RenderTexture::kPoolFrames frames its GPU
// memory is freed (the object stays, so references to it hold); the next capture makes it again.
//
//     RenderTexture* shot = RTManager::Instance()->MakeBlurredScreenShot();  // end of frame only
#include <memory>
#include <vector>

#include "app/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace UI::BlurredBackground {

class RTManager : public Project::Core::MonoSingleton<RTManager> {
public:
    // The blur material's "_Radius" property.
    struct Uniforms {
        static const int _Radius;
    };

    // Pass pair i (from 0) blurs with radius blurInterpolation * (i + 1). Within 0..1.
    float blurInterpolation = 1;
    // Pass pairs per blur, within 1..16; 0 or less leaves captures unblurred.
    int blurIterations = 1;
    // Passes 1 and 2 are drawn one after the other; pass 0 is not used.
    Engine::Ref<Engine::Material> blurMaterial;
    Engine::Ref<Engine::RenderTexture> fullscreenRT;
    // The screen size in pixels that fullscreenRT was made for.
    Engine::Vector2 screenSize{0, 0};

    template <class V>
    void Reflect(V& v) {
        v.Field("blurInterpolation", blurInterpolation);
        v.Field("blurIterations", blurIterations);
        v.Field("blurMaterial", blurMaterial);
    }

    // A new target of w x h pixels with `bpp` depth bits, kept by this manager until FreeRT.
    Engine::RenderTexture* LockRT(int w, int h, int bpp);
    // Destroys `rt`; null is ignored.
    void FreeRT(Engine::RenderTexture* rt);

    // The frame just drawn, blurred, in the full-screen target. Only valid at the end of a frame
    // (co_await Engine::EndOfFrame{}). Null when the blur cannot run (no blurMaterial).
    Engine::RenderTexture* MakeBlurredScreenShot();
    // The cameras' picture, blurred, read into `result`: that texture when it has the screen's
    // size, else a new 24-bit RGB one (an older one lives on while others share it).
    void MakeBlurredScreenShot(std::shared_ptr<Engine::Texture2D>& result);
    // The cameras' picture, unblurred, in a new 24-bit RGB texture of the screen's size.
    std::unique_ptr<Engine::Texture2D> MakeScreenShot();
    // Shrinks `src` in place to fit within maxSize, keeping its aspect ratio.
    static void ResizeImage(Engine::Texture2D* src, Engine::Vector2 maxSize);

protected:
    void LateUpdate() override;

private:
    Engine::RenderTexture* GetFullScreenTarget();
    Engine::RenderTexture* RenderCameras();
    bool Blur(Engine::RenderTexture* rt);
    void ReadInto(Engine::RenderTexture* rt, Engine::Texture2D& texture);

    std::vector<std::unique_ptr<Engine::RenderTexture>> _locked;
};

}  // namespace UI::BlurredBackground
