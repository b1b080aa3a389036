#pragma once
// RenderTexture: a GPU target to draw into — an RGBA8 colour texture and, with depth bits, a
// depth renderbuffer, on one framebuffer. Row 0 is the bottom row.
//
//     RenderTexture* rt = RenderTexture::GetTemporary(w, h, 24);
//     RenderTexture::SetActive(rt);   ... draw ...
//     RenderTexture::SetActive(nullptr);   // back to the device's frame
//     RenderTexture::ReleaseTemporary(rt);
//
// The active target and the pool of temporaries belong to the current runtime. GL objects are
// made on Create() (or the first use) and need a current GL context. A temporary given back and
// not taken again for kPoolFrames frames is freed (the render system asks each frame), so a
// full-screen blur does not keep its targets once it is done.
#include <vector>

#include "platform/render/Texture.h"

namespace Engine {

class RenderTexture : public Texture {
public:
    // depthBits is 0, 16 or 24 (others are rounded to the nearest of those).
    RenderTexture(int width, int height, int depthBits = 0);
    ~RenderTexture() override;

    // Makes the GL objects; true when the framebuffer is complete. Idempotent.
    bool Create();
    bool IsCreated() const { return _framebuffer != 0; }
    // Frees the GL objects; the next use makes them again.
    void Release();

    int width() const override { return _width; }
    int height() const override { return _height; }
    int depth() const { return _depthBits; }
    unsigned glId() override { return colorTexture(); }
    unsigned colorTexture();
    unsigned framebuffer();

    // The contents may be dropped: the driver need not keep or load them. Tile-based GPUs do
    // drop them; llvmpipe keeps them, so a read after a discard looks right on the desktop only.
    void DiscardContents();
    // Tests, for the current runtime: every discard paints the colour target kDiscardedColor,
    // so that reading a discarded target shows, as it would on a phone.
    static void SetDiscardsLoseContents(bool lose);
    static constexpr Color kDiscardedColor{1, 0, 1, 1};

    // The target that drawing and ReadPixels use; null means the device's frame.
    static RenderTexture* active();
    // Binds the target's framebuffer and viewport; null restores the frame's binding.
    static void SetActive(RenderTexture* target);

    // A pooled target of that size and depth: a released one when there is one, else a new one. The
    // pool owns it; give it back with ReleaseTemporary.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(RenderTexture* target);
    // Frees the temporaries given back at least `frames` frames ago (0: all given back, as on a
    // call for memory); the render system calls it each frame with kPoolFrames. How many went.
    static int FreeUnusedTemporaries(int frames = 0);
    static constexpr int kPoolFrames = 8;
    // Temporaries in the pool, in use or not.
    static int pooledCount();

    // The frame (Time::frameCount) in which the target was last bound, drawn into or sampled.
    int lastUsedFrame() const { return _lastUsedFrame; }

protected:
    void OnDestroyNow() override;

private:
    friend struct RenderTargetState;
    void FreeGl();

    void MarkUsed();

    int _width, _height, _depthBits;
    int _lastUsedFrame = 0;
    unsigned _framebuffer = 0, _color = 0, _depth = 0;
};

}  // namespace Engine
