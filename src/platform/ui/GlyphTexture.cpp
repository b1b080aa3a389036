/*
 * Keeps one GL texture in step with a glyph atlas that is filled on the CPU. A draw asks for the
 * GL name, which first runs the upload check, so the atlas must hold its glyphs before that call.
 * The version and height recorded at the last upload decide between no work, a replacement in
 * place and a new allocation. Releasing the texture clears the recorded height, so the next upload
 * allocates again.
 */
#include "platform/ui/GlyphTexture.h"

#include <epoxy/gl.h>

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/render/Graphics.h"

namespace Engine {

namespace {

// The runtime's shared atlas and its texture, kept as a runtime service.
struct SharedGlyphs {
    // Declared before the texture, which keeps a reference to it: members are destroyed in reverse
    // order, so the atlas outlives its texture.
    GlyphAtlas atlas;
    GlyphTexture texture{atlas};
};

}  // namespace

GlyphTexture::GlyphTexture(GlyphAtlas& atlas) : atlas_(atlas) {
    filterMode = FilterMode::Bilinear;
    wrapMode = TextureWrapMode::Clamp;
}

GlyphTexture::~GlyphTexture() {
    ReleaseGl();
}

GlyphTexture& GlyphTexture::Shared(Runtime& runtime) {
    if (auto* shared = runtime.Service<SharedGlyphs>()) return shared->texture;
    return runtime.SetService(std::make_shared<SharedGlyphs>()).texture;
}

void GlyphTexture::OnDestroyNow() {
    ReleaseGl();
    Texture::OnDestroyNow();
}

// Runs from both OnDestroyNow and the destructor; zeroing the name makes the second run harmless.
// Without a context the name is dropped without a GL call.
void GlyphTexture::ReleaseGl() {
    if (texture_ && Graphics::HasContext()) glDeleteTextures(1, &texture_);
    texture_ = 0;
    uploadedHeight_ = 0;
}

// Packs two counters into one value to compare for equality: 2 pages and 3 evictions give (2 <<
// 40) ^ 3, so neither disturbs the other while evictions stay below 2^40.
uint64_t GlyphTexture::layoutEpoch() const {
    return (uint64_t(atlas_.pages()) << 40) ^ uint64_t(atlas_.evicted());
}

bool GlyphTexture::Sync() {
    if (!Graphics::HasContext()) return false;
    const bool fresh = texture_ == 0;
    if (!fresh && uploadedVersion_ == atlas_.version() && uploadedHeight_ == atlas_.height())
        return false;
    if (fresh) glGenTextures(1, &texture_);
    // The caller's 2D binding is saved here and put back after the upload, so a sync in the middle
    // of a draw does not swap its texture.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are one byte per texel and tightly packed; the default alignment of 4 would skew any
    // width that is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int w = atlas_.width(), h = atlas_.height();
    // A fresh texture also lands here, since its recorded height is 0, so storage exists before
    // the in-place branch can run.
    if (h != uploadedHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas_.pixels().data());
        // Coverage is the alpha of a white texture, so any tinted textured shader draws it.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploadedHeight_ = h;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.pixels().data());
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    uploadedVersion_ = atlas_.version();
    ++uploads_;
    return true;
}

unsigned GlyphTexture::glId() {
    Sync();
    return texture_;
}

}  // namespace Engine
