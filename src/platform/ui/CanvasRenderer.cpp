#include "platform/ui/CanvasRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Image.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace Engine {

namespace {

constexpr int kFloatsPerVertex = 9;  // position xyz, uv, colour rgba
constexpr float kHighDensityScale = 1.5f;

uintptr_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

void AddColor(std::vector<uintptr_t>* signature, Color c) {
    for (float f : {c.r, c.g, c.b, c.a})
        signature->push_back(Bits(f));
}

// A quad of a rectangle's own space [x0, x1] x [y0, y1], carried to the screen.
CanvasRenderer::Quad MakeQuad(const Matrix4x4& toScreen, float x0, float y0, float x1, float y1,
                              Vector2 uv0, Vector2 uv1, Color color, Texture* texture) {
    CanvasRenderer::Quad q;
    const Vector3 points[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = toScreen.MultiplyPoint3x4(points[i]);
        q.corners[i] = Vector2(p.x, p.y);
    }
    q.uvMin = uv0, q.uvMax = uv1;
    q.color = color;
    q.texture = texture;
    return q;
}

Image Checkerboard() {
    Image image = Image::Filled(8, 8, 255, 255, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x / 4 + y / 4) % 2 == 0) {
                uint8_t* p = image.pixel(x, y);
                p[0] = 255, p[1] = 0, p[2] = 255;
            }
    return image;
}

}  // namespace

CanvasRenderer::~CanvasRenderer() {
    for (auto& [canvas, batch] : batches_) {
        glDeleteBuffers(1, &batch.vbo);
        glDeleteVertexArrays(1, &batch.vao);
    }
}

CanvasRenderer* CanvasRenderer::Install(Runtime& runtime) {
    RenderSystem* system = RenderSystem::Of(runtime);
    if (!system) return nullptr;
    if (auto* existing = system->FindOverlay<CanvasRenderer>()) return existing;
    return static_cast<CanvasRenderer*>(
        system->AddOverlay(std::unique_ptr<CanvasRenderer>(new CanvasRenderer())));
}

CanvasRenderer* CanvasRenderer::Of(Runtime& runtime) {
    RenderSystem* system = RenderSystem::Of(runtime);
    return system ? system->FindOverlay<CanvasRenderer>() : nullptr;
}

bool CanvasRenderer::EnsureGl() {
    if (program_) return true;
    if (glFailed_) return false;
    Shader::Source source;
    std::string error;
    if (BuiltinShaders::Find("UI", &source))
        program_ = ShaderProgram::Build(source.vertex, source.fragment, &error);
    if (!program_) {
        glFailed_ = true;
        Debug::LogError("The interface cannot be drawn: " + error);
        return false;
    }
    white_ = Texture2D::FromImage(Image::Filled(1, 1, 255, 255, 255));
    placeholder_ = Texture2D::FromImage(Checkerboard());
    placeholder_->filterMode = FilterMode::Point;
    return true;
}

const CanvasRenderer::SpriteEntry& CanvasRenderer::SpriteFor(const std::string& path,
                                                             bool highDensity) {
    const std::string key = path + (highDensity ? "@2x" : "");
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    SpriteEntry entry;
    if (highDensity) entry.texture = Resources::Load<Texture2D>(path + "@2x");
    if (!entry.texture) entry.texture = Resources::Load<Texture2D>(path);
    if (!entry.texture) {
        if (reportedMissing_.insert(path).second)
            Debug::LogError("Image sprite not found: " + path + "; drawing a placeholder");
        return sprites_[key] = entry;
    }
    // Sizes and borders are kept beside the sprites, at 1x.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    float width1x = float(entry.texture->width());
    if (const auto* table = Resources::Load<TextAsset>(folder + "Sprites")) {
        const nlohmann::json doc = nlohmann::json::parse(table->text, nullptr, false);
        if (doc.is_object() && doc.contains(name) && doc[name].is_object()) {
            const auto& e = doc[name];
            if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2 &&
                e["size"][0].is_number() && e["size"][0].get<float>() > 0)
                width1x = e["size"][0].get<float>();
            if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4)
                for (int i = 0; i < 4; ++i)
                    if (e["border"][i].is_number())
                        entry.border[i] = std::max(0.0f, e["border"][i].get<float>());
        }
    }
    entry.scale = float(entry.texture->width()) / width1x;
    return sprites_[key] = entry;
}

void CanvasRenderer::Collect(Canvas& canvas, std::vector<Quad>* quads,
                             std::vector<uintptr_t>* signature) {
    const bool highDensity = canvas.scaleFactor() >= kHighDensityScale;
    std::vector<Transform*> stack{canvas.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* object = t->gameObject();
        if (!object->activeInHierarchy()) continue;
        for (int i = t->childCount() - 1; i >= 0; --i)
            stack.push_back(t->GetChild(i));
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt) continue;
        const Rect r = rt->rect();
        const Matrix4x4 toScreen = rt->rectToScreenMatrix();
        const float alpha = CanvasGroup::EffectOn(object).alpha;
        for (auto* image : object->GetComponents<UI::Image>()) {
            if (!image->isActiveAndEnabled()) continue;
            Color tint = image->color;
            tint.a *= alpha;
            signature->push_back(reinterpret_cast<uintptr_t>(image));
            signature->push_back(std::hash<std::string>()(image->sprite));
            signature->push_back(uintptr_t(image->type) * 2 + (image->preserveAspect ? 1 : 0));
            AddColor(signature, tint);
            if (image->sprite.empty()) {  // a plain tinted rectangle
                quads->push_back(MakeQuad(toScreen, r.x, r.y, r.x + r.width, r.y + r.height,
                                          Vector2(0, 0), Vector2(1, 1), tint, white_.get()));
                continue;
            }
            const SpriteEntry& sprite = SpriteFor(image->sprite, highDensity);
            if (!sprite.texture) {
                quads->push_back(MakeQuad(toScreen, r.x, r.y, r.x + r.width, r.y + r.height,
                                          Vector2(0, 0), Vector2(1, 1), Color(1, 1, 1, alpha),
                                          placeholder_.get()));
                continue;
            }
            const float w = sprite.texture->width() / sprite.scale;
            const float h = sprite.texture->height() / sprite.scale;
            if (image->type == UI::ImageType::Sliced &&
                (sprite.border[0] + sprite.border[1] + sprite.border[2] + sprite.border[3]) > 0) {
                float left = sprite.border[0], top = sprite.border[1];
                float right = sprite.border[2], bottom = sprite.border[3];
                // A rectangle smaller than the borders shrinks them alike, never overlaps them.
                const float fitX = left + right > r.width ? r.width / (left + right) : 1;
                const float fitY = top + bottom > r.height ? r.height / (top + bottom) : 1;
                const float xs[4] = {r.x, r.x + left * fitX, r.x + r.width - right * fitX,
                                     r.x + r.width};
                const float ys[4] = {r.y, r.y + bottom * fitY, r.y + r.height - top * fitY,
                                     r.y + r.height};
                const float us[4] = {0, left / w, 1 - right / w, 1};
                const float vs[4] = {0, bottom / h, 1 - top / h, 1};
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x)
                        quads->push_back(MakeQuad(
                            toScreen, xs[x], ys[y], xs[x + 1], ys[y + 1], Vector2(us[x], vs[y]),
                            Vector2(us[x + 1], vs[y + 1]), tint, sprite.texture));
                continue;
            }
            Rect fit = r;
            if (image->preserveAspect && w > 0 && h > 0 && r.width > 0 && r.height > 0) {
                const float scale = std::min(r.width / w, r.height / h);
                fit = Rect(r.x + (r.width - w * scale) / 2, r.y + (r.height - h * scale) / 2,
                           w * scale, h * scale);
            }
            quads->push_back(MakeQuad(toScreen, fit.x, fit.y, fit.x + fit.width, fit.y + fit.height,
                                      Vector2(0, 0), Vector2(1, 1), tint, sprite.texture));
        }
        for (auto* raw : object->GetComponents<RawImage>()) {
            if (!raw->isActiveAndEnabled()) continue;
            Texture* texture = raw->texture.get();
            Color tint = raw->color;
            tint.a *= alpha;
            signature->push_back(reinterpret_cast<uintptr_t>(raw));
            signature->push_back(reinterpret_cast<uintptr_t>(texture));
            AddColor(signature, tint);
            if (!texture) continue;
            quads->push_back(MakeQuad(toScreen, r.x, r.y, r.x + r.width, r.y + r.height,
                                      Vector2(0, 0), Vector2(1, 1), tint, texture));
        }
    }
}

void CanvasRenderer::Upload(CanvasBatch& batch, const std::vector<Quad>& quads) {
    std::vector<float> vertices;
    vertices.reserve(quads.size() * 6 * kFloatsPerVertex);
    batch.runs.clear();
    for (const Quad& q : quads) {
        const Vector2 uv[4] = {{q.uvMin.x, q.uvMin.y},
                               {q.uvMin.x, q.uvMax.y},
                               {q.uvMax.x, q.uvMax.y},
                               {q.uvMax.x, q.uvMin.y}};
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const float v[kFloatsPerVertex] = {q.corners[corner].x, q.corners[corner].y, 0,
                                               uv[corner].x,        uv[corner].y,        q.color.r,
                                               q.color.g,           q.color.b,           q.color.a};
            vertices.insert(vertices.end(), v, v + kFloatsPerVertex);
        }
        if (batch.runs.empty() || batch.runs.back().first != q.texture)
            batch.runs.emplace_back(q.texture, 0);
        ++batch.runs.back().second;
    }
    batch.quadCount = int(quads.size());
    if (!batch.vao) {
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(1, &batch.vbo);
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(5 * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
}

void CanvasRenderer::Draw(int width, int height) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    if (canvases.empty() && batches_.empty()) return;
    if (!EnsureGl()) return;

    program_->Use();
    const Matrix4x4 projection = Matrix4x4::Ortho(0, float(width), 0, float(height), -1, 1);
    const Matrix4x4 identity = Matrix4x4::identity();
    const float white[4] = {1, 1, 1, 1};
    program_->SetMat4("uModel", identity.m);
    program_->SetMat4("uNormalMatrix", identity.m);
    program_->SetMat4("uViewProjection", projection.m);
    program_->SetVec4("_Color", white);
    program_->SetInt("_MainTex", 0);
    program_->SetInt("uHasTexture", 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glVertexAttrib3f(1, 0, 0, -1);  // the shared vertex stage normalises a normal it is not given

    std::set<const Canvas*> drawn;
    for (Canvas* canvas : canvases) {
        canvas->UpdateLayout();
        CanvasBatch& batch = batches_[canvas];
        drawn.insert(canvas);
        std::vector<Quad> quads;
        std::vector<uintptr_t> signature;
        Collect(*canvas, &quads, &signature);
        if (batch.layoutCount != canvas->layoutRebuildCount() || batch.signature != signature ||
            !batch.vao) {
            Upload(batch, quads);
            batch.signature = std::move(signature);
            batch.layoutCount = canvas->layoutRebuildCount();
            ++rebuilds_;
        }
        glBindVertexArray(batch.vao);
        int first = 0;
        for (const auto& [texture, count] : batch.runs) {
            glBindTexture(GL_TEXTURE_2D, texture ? texture->glId() : white_->glId());
            glDrawArrays(GL_TRIANGLES, first * 6, count * 6);
            first += count;
            ++drawCalls_;
        }
    }
    for (auto it = batches_.begin(); it != batches_.end();) {
        if (drawn.count(it->first)) {
            ++it;
            continue;
        }
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteVertexArrays(1, &it->second.vao);
        it = batches_.erase(it);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace Engine
