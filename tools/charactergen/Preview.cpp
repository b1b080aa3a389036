/*
 * Draws posed characters into PNG files with a small software rasteriser. WritePreviews picks one
 * key per clip, and Draw skins each part's vertices with the matrices from SkinMatrices, turns
 * them by a yaw angle and passes the triangles to Raster. Raster fills pixels in one cell of an
 * Image, using the depth buffer to keep the nearest surface. The meshes must already have joints
 * and weights for each vertex. The define has to come before the stb header, which only then
 * supplies the function bodies.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb/stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>

namespace CharacterGen {

namespace {
// One cell of a picture. At 200 pixels per unit it shows 1.6 units across and 1.9 above the
// ground.
constexpr int kW = 320, kH = 400;
constexpr float kScale = 200.0f;  // pixels per unit

// Indexed directly by layer number, so a part with a sixth layer would need a sixth colour here.
const glm::vec3 kPastels[5] = {{0.97f, 0.80f, 0.86f},
                               {0.72f, 0.85f, 0.98f},
                               {0.99f, 0.93f, 0.65f},
                               {0.72f, 0.93f, 0.78f},
                               {0.85f, 0.76f, 0.97f}};

struct Image {
    std::vector<unsigned char> rgb;
    std::vector<float> depth;
    int width;
    // Starts light grey, with a depth far behind any model, since a larger z is nearer the viewer.
    Image(int w, int h) : rgb(size_t(w * h * 3), 245), depth(size_t(w * h), -1e9f), width(w) {}
};

// `colour(w0, w1, w2)` at the pixel's barycentric weights.
template <class ColourFn>
void Raster(Image& img, int x0, glm::vec3 a, glm::vec3 b, glm::vec3 c, const ColourFn& colour) {
    auto toScreen = [&](glm::vec3 p) {
        // Image rows run downwards, so y is flipped: the ground, y = 0, lands on row 380 and y =
        // 1.9 on row 0. z stays in model units for the depth test.
        return glm::vec3(x0 + kW / 2 + p.x * kScale, kH - 20 - p.y * kScale, p.z);
    };
    glm::vec3 s[3] = {toScreen(a), toScreen(b), toScreen(c)};
    // Twice the signed area. Dividing by it with its sign makes the weights positive inside for
    // either winding, so back faces are drawn as well.
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::abs(area) < 1e-9f) return;
    // The limits are those of the cell, not of the image, so an outstretched arm cannot spill into
    // the neighbouring view.
    int minx = std::max(x0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    int maxx = std::min(x0 + kW - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    int miny = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    int maxy = std::min(kH - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
            float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
            size_t i = size_t(y * img.width + x);
            if (z <= img.depth[i]) continue;
            img.depth[i] = z;
            const glm::vec3 rgb = colour(w0, w1, w2);
            // Lighting can reach 1.05, so without the clamp a bright channel could pass 255 and
            // not fit in a byte.
            for (int k = 0; k < 3; ++k)
                img.rgb[i * 3 + k] =
                    static_cast<unsigned char>(std::clamp(rgb[k], 0.0f, 1.0f) * 255);
        }
}

void Draw(Image& img, int x0, const Character& ch, const PoseSample& pose, float yaw) {
    std::vector<glm::mat4> skin = SkinMatrices(ch.skeleton, pose);
    glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0, 1, 0));
    const glm::vec3 light = glm::normalize(glm::vec3(0.4f, 0.6f, 0.7f));
    for (const Part& p : ch.parts) {
        const PartMesh& m = p.mesh;
        std::vector<glm::vec3> pos(m.positions.size()), nor(m.positions.size());
        for (size_t v = 0; v < m.positions.size(); ++v) {
            // Blends the four bone matrices by weight before applying them to position and normal.
            glm::mat4 s(0.0f);
            for (int k = 0; k < 4; ++k)
                s += skin[m.joints[v][k]] * m.weights[v][k];
            pos[v] = glm::vec3(view * s * glm::vec4(m.positions[v], 1));
            // The fourth component is 0 so that translation leaves the normal alone; blending can
            // shorten it, hence the normalize.
            nor[v] = glm::normalize(glm::vec3(view * s * glm::vec4(m.normals[v], 0)));
        }
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            // One normal per triangle, so the shading is flat.
            glm::vec3 n = glm::normalize(nor[a] + nor[b] + nor[c]);
            float lambert = 0.45f + 0.6f * std::max(0.0f, glm::dot(n, light));
            Raster(img, x0, pos[a], pos[b], pos[c], [&](float w0, float w1, float w2) {
                if (m.mask.Empty()) return glm::vec3(p.colour) * lambert;
                // Plain linear weights are right here because the projection has no perspective.
                glm::vec2 uv = m.uvs[a] * w0 + m.uvs[b] * w1 + m.uvs[c] * w2;
                return kPastels[m.mask.LayerAt(uv)] * lambert;
            });
        }
    }
}
}  // namespace

std::vector<glm::mat4> SkinMatrices(const Skeleton& skeleton, const PoseSample& pose) {
    std::vector<glm::mat4> world(skeleton.bones.size()), skin(skeleton.bones.size());
    // A parent's matrix is read while its children are computed, so parents must come before them
    // in the bone list.
    for (int b = 0; b < skeleton.Count(); ++b) {
        glm::vec3 t = skeleton.LocalOffset(b) + (b == Hips ? pose.hipsOffset : glm::vec3(0));
        glm::mat4 local = glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(pose.rotations[b]);
        int parent = skeleton.bones[b].parent;
        world[b] = parent < 0 ? local : world[parent] * local;
        // The shift by -head makes a rest position relative to the bone, which is what its world
        // matrix expects.
        skin[b] = world[b] * glm::translate(glm::mat4(1.0f), -skeleton.bones[b].head);
    }
    return skin;
}

void WritePreviews(const std::vector<Character>& characters, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const Character& ch : characters) {
        // One strip of every clip from the front, for a quick look at the whole set.
        Image strip(kW * int(ch.clips.size()), kH);
        for (size_t i = 0; i < ch.clips.size(); ++i) {
            const Clip& clip = ch.clips[i];
            // The win clip has 51 keys, so key 10 is used, at 0.5 s in the middle of the jump.
            // Other clips show their first key.
            Draw(strip, kW * int(i), ch, clip.keys[clip.name == "Win" ? clip.keys.size() / 5 : 0],
                 0.0f);
        }
        auto stripFile = dir / (ch.name + "_all.png");
        if (!stbi_write_png(stripFile.string().c_str(), strip.width, kH, 3, strip.rgb.data(),
                            strip.width * 3))
            throw std::runtime_error("cannot write " + stripFile.string());
        for (const Clip& clip : ch.clips) {
            size_t key = clip.name == "Win" ? clip.keys.size() / 5 : 0;
            Image img(kW * 2, kH);
            Draw(img, 0, ch, clip.keys[key], 0.0f);
            // The second view goes in the right half of the same image, turned by 35 degrees.
            Draw(img, kW, ch, clip.keys[key], -35.0f);
            auto file = dir / (ch.name + "_" + clip.name + ".png");
            if (!stbi_write_png(file.string().c_str(), kW * 2, kH, 3, img.rgb.data(), kW * 2 * 3))
                throw std::runtime_error("cannot write " + file.string());
        }
    }
}

}  // namespace CharacterGen
