/*
 * Draws the scene's cameras, or copies the finished frame, into one reused screen-sized target,
 * blurs it there and can read it back into a texture. A capture first goes through
 * GetFullScreenTarget, which keeps or replaces the target; Blur then works in place with a
 * borrowed scratch target, and ReadInto copies the pixels out. The manager owns the target, and
 * its picture lasts only until the next capture.
 */
#include "photos/RTManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"

namespace UI::BlurredBackground {

using namespace Engine;

const int RTManager::Uniforms::_Radius = Shader::PropertyToID("_Radius");

RenderTexture* RTManager::LockRT(int w, int h, int bpp) {
    auto target = std::make_unique<RenderTexture>(w, h, bpp);
    target->SetName("RTManager " + std::to_string(w) + "x" + std::to_string(h));
    _locked.push_back(std::move(target));
    return _locked.back().get();
}

void RTManager::FreeRT(RenderTexture* rt) {
    if (!rt) return;
    // A target that is still bound is unbound first, so that later drawing is not sent to a
    // destroyed one.
    if (RenderTexture::active() == rt) RenderTexture::SetActive(nullptr);
    Object::DestroyImmediate(rt);
    auto it = std::find_if(_locked.begin(), _locked.end(),
                           [rt](const auto& owned) { return owned.get() == rt; });
    if (it != _locked.end()) _locked.erase(it);
}

void RTManager::LateUpdate() {
    // The IsCreated test makes the release a single step: once released, the target is left alone
    // until it is created again.
    RenderTexture* target = fullscreenRT.get();
    if (target && target->IsCreated() &&
        Time::frameCount() - target->lastUsedFrame() >= RenderTexture::kPoolFrames)
        target->Release();
}

RenderTexture* RTManager::GetFullScreenTarget() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (fullscreenRT && screenSize == screen) {
        fullscreenRT->DiscardContents();
        return fullscreenRT.get();
    }
    // The old target goes before the new one is made, so the two are not held together. On the
    // first call there is none, and FreeRT ignores the null.
    FreeRT(fullscreenRT.get());
    fullscreenRT = LockRT(Screen::width(), Screen::height(), 0);
    screenSize = screen;
    return fullscreenRT.get();
}

RenderTexture* RTManager::RenderCameras() {
    RenderTexture* target = GetFullScreenTarget();
    target->DiscardContents();
    for (Camera* camera : Camera::allCameras()) {
        if (camera->targetTexture) continue;  // it draws into a target of its own
        // Lent for this one render. Left set, it would keep the camera drawing off screen, and the
        // test above would skip it at the next capture.
        camera->targetTexture = target;
        camera->Render();
        camera->targetTexture = nullptr;
    }
    return target;
}

bool RTManager::Blur(RenderTexture* rt) {
    RenderTexture* previous = RenderTexture::active();
    RenderTexture* scratch = RenderTexture::GetTemporary(rt->width(), rt->height(), 0);
    bool ok = true;
    for (int i = 0; i < blurIterations; ++i) {
        // Tested inside the loop, so that a blur of zero iterations succeeds without a material.
        if (!blurMaterial) {
            Debug::LogError("MissingReferenceException: The variable blurMaterial of " +
                            gameObject()->name() + " (RTManager) has not been assigned.");
            ok = false;
            break;
        }
        // With blurInterpolation 0.5 and three iterations the radii are 0.5, 1 and 1.5.
        blurMaterial->SetFloat(Uniforms::_Radius, blurInterpolation + blurInterpolation * i);
        // Pass 1 goes from rt to the scratch target and pass 2 comes back, so each round ends with
        // its result in rt, ready for the next. Contents are discarded only after the pass that
        // reads them.
        Graphics::Blit(rt, scratch, blurMaterial.get(), 1);
        rt->DiscardContents();
        Graphics::Blit(scratch, rt, blurMaterial.get(), 2);
        scratch->DiscardContents();
    }
    RenderTexture::ReleaseTemporary(scratch);
    // Blits leave their destination bound; later drawing expects what was bound before.
    RenderTexture::SetActive(previous);
    return ok;
}

RenderTexture* RTManager::MakeBlurredScreenShot() {
    RenderTexture* target = GetFullScreenTarget();
    Graphics::CaptureFrameInto(target);
    return Blur(target) ? target : nullptr;
}

void RTManager::ReadInto(RenderTexture* rt, Texture2D& texture) {
    // ReadPixels takes its pixels from the bound target, so rt has to be bound first. Afterwards
    // nothing is bound, whatever was bound before.
    RenderTexture::SetActive(rt);
    texture.ReadPixels(
        Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), 0,
        0);
    texture.Apply();
    RenderTexture::SetActive(nullptr);
}

void RTManager::MakeBlurredScreenShot(std::shared_ptr<Texture2D>& result) {
    if (!result || result->width() != Screen::width() || result->height() != Screen::height())
        result =
            std::make_shared<Texture2D>(Screen::width(), Screen::height(), TextureFormat::RGB24);
    RenderTexture* target = RenderCameras();
    Blur(target);
    ReadInto(target, *result);
}

std::unique_ptr<Texture2D> RTManager::MakeScreenShot() {
    auto shot =
        std::make_unique<Texture2D>(Screen::width(), Screen::height(), TextureFormat::RGB24);
    ReadInto(RenderCameras(), *shot);
    return shot;
}

void RTManager::ResizeImage(Texture2D* src, Vector2 maxSize) {
    if (!src) {
        Debug::LogError("RTManager.ResizeImage: no texture");
        return;
    }
    // Written as a negated test so that NaN is refused too: each comparison with NaN is false.
    if (!(maxSize.x >= 1 && maxSize.y >= 1)) {
        Debug::LogError("RTManager.ResizeImage: the maximum size must be at least 1x1");
        return;
    }
    float w = static_cast<float>(src->width());
    float h = static_cast<float>(src->height());
    // The width is fitted first, then the height that results. For 1000x800 into 500x200 the first
    // step gives 500x400, and the second scales by 0.5 to 250x200. A picture that already fits is
    // never enlarged.
    if (maxSize.x < w) {
        h = h * maxSize.x / w;
        w = maxSize.x;
    }
    if (maxSize.y < h) {
        const float k = maxSize.y / h;
        w *= k;
        h *= k;
    }
    // A long thin picture could truncate to nothing: 4000x10 into 100x100 gives a height of 0.25,
    // which is kept at 1.
    const int newWidth = std::max(1, static_cast<int>(w));
    const int newHeight = std::max(1, static_cast<int>(h));
    if (newWidth != src->width() || newHeight != src->height()) src->Resize(newWidth, newHeight);
}

}  // namespace UI::BlurredBackground
