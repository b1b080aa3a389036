/*
 * Turns functions that name a colour layer at (u, v) into one packed RGBA texture of edge
 * distances. SamplePatch runs first and makes a grid of layer numbers for each surface.
 * PackPatches then picks the finest texel size at which the blocks fit, lays them out on shelves,
 * and fills each channel from an exact distance transform of that grid. It reports through the
 * callback where each patch landed, so texture coordinates can be set only then. LayerAt and
 * EncodePng read the finished mask.
 */
#include "LayerMask.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <stb/stb_image_write.h>

namespace CharacterGen {

namespace {
// The coarse look: fine enough to find every dot and stripe of the patterns here.
constexpr float kTexelsPerMetre = 320.0f;
constexpr int kSupersample = 4;  // fine samples a coarse one, each way
// Fine samples a texel at most: two give a texel of 1.6 mm, a dot of the smallest pattern here
// some twenty texels across; a mask that would pass the largest side takes more.
constexpr int kFinestTexel = 2;
constexpr int kGutter = 2;  // texels repeated round each patch for bilinear reads
// Marks a sample that is no site. It dwarfs the squared distances here (sides reach 2048 samples,
// so about 8.4 million at most) yet stays finite, because infinity minus infinity in the transform
// would give NaN.
constexpr float kFar = 1e20f;

// Squared distance transform of one row (Felzenszwalb and Huttenlocher).
void Transform1d(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                 std::vector<float>& z) {
    // Builds the lower envelope of the parabolas (x - p)^2 + f[p]: v holds the sites on it from
    // left to right, and site v[k] is lowest between z[k] and z[k + 1].
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        auto meet = [&](int p) {
            return ((f[q] + float(q) * float(q)) - (f[p] + float(p) * float(p))) /
                   (2.0f * float(q - p));
        };
        // A parabola that the new one undercuts before its own range begins is dropped. With f =
        // {0, far, far, 0}, site 3 drops site 2 and meets site 0 at 9 / 6 = 1.5, so samples 0 and
        // 1 take site 0, and 2 and 3 take site 3. The test k > 0 keeps the first entry from being
        // popped off the stack.
        float s = meet(v[k]);
        while (k > 0 && s <= z[k])
            s = meet(v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    // q only grows, so k never has to step back and the whole row takes linear time.
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < float(q))
            ++k;
        d[q] = float(q - v[k]) * float(q - v[k]) + f[v[k]];
    }
}

// Distance (in samples) from each sample to the nearest one where `target` holds.
std::vector<float> Distances(const std::vector<bool>& target, int w, int h) {
    std::vector<float> grid(target.size());
    for (size_t i = 0; i < target.size(); ++i)
        grid[i] = target[i] ? 0.0f : kFar;
    // The scratch rows serve both passes, so they fit the longer side. z needs one more entry for
    // the bound written after the last site.
    const int n = std::max(w, h);
    std::vector<float> f, d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
    std::vector<int> v(static_cast<size_t>(n));
    for (int x = 0; x < w; ++x) {
        f.resize(size_t(h));
        for (int y = 0; y < h; ++y)
            f[size_t(y)] = grid[size_t(y * w + x)];
        Transform1d(f, d, v, z);
        for (int y = 0; y < h; ++y)
            grid[size_t(y * w + x)] = d[size_t(y)];
    }
    // The column pass left squared distances within each column; feeding them in as f adds the
    // horizontal part. The root has to wait until here, since the transform works on squares.
    for (int y = 0; y < h; ++y) {
        f.assign(grid.begin() + y * w, grid.begin() + (y + 1) * w);
        Transform1d(f, d, v, z);
        for (int x = 0; x < w; ++x)
            grid[size_t(y * w + x)] = std::sqrt(d[size_t(x)]);
    }
    return grid;
}

// Signed distance (samples, positive inside) to the edge of `layer` within the patch.
std::vector<float> SignedDistance(const MaskPatch& p, int layer) {
    std::vector<bool> inside(p.layers.size());
    for (size_t i = 0; i < inside.size(); ++i)
        inside[i] = p.layers[i] == layer;
    std::vector<bool> outside(inside.size());
    for (size_t i = 0; i < inside.size(); ++i)
        outside[i] = !inside[i];
    const std::vector<float> toOutside = Distances(outside, p.width, p.height);
    const std::vector<float> toInside = Distances(inside, p.width, p.height);
    std::vector<float> sd(inside.size());
    // Distances run between sample centres while the edge lies halfway between two of them, hence
    // the half: the samples on either side of an edge get 0.5 and -0.5 rather than 1 and -1.
    for (size_t i = 0; i < sd.size(); ++i)
        sd[i] = inside[i] ? toOutside[i] - 0.5f : 0.5f - toInside[i];
    return sd;
}

struct Block {
    int texelsWide = 1, texelsHigh = 1;  // without the gutter
    int x = 0, y = 0;                    // of the gutter's corner
};

// Shelves of blocks, tallest first, `width` wide; the size they take.
glm::ivec2 Shelve(std::vector<Block>& blocks, const std::vector<size_t>& order, int width) {
    int x = 0, y = 0, shelf = 0, used = 0;
    for (size_t i : order) {
        Block& b = blocks[i];
        const int w = b.texelsWide + 2 * kGutter, h = b.texelsHigh + 2 * kGutter;
        // Pack passes no width below the widest block, so a block that starts a shelf always fits
        // on it.
        if (x + w > width) {
            y += shelf;
            x = shelf = 0;
        }
        b.x = x;
        b.y = y;
        x += w;
        used = std::max(used, x);
        shelf = std::max(shelf, h);
    }
    return {used, y + shelf};
}

// The squarest shelving of the blocks; the mask's size, or {0, 0} when no width keeps both
// sides within the limit.
glm::ivec2 Pack(std::vector<Block>& blocks) {
    std::vector<size_t> order(blocks.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // With the tallest first, the first block of a shelf sets its height and later ones waste less
    // space. The stable sort keeps equal heights in patch order, so the same input gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return blocks[a].texelsHigh > blocks[b].texelsHigh;
    });
    int widest = 0;
    for (const Block& b : blocks)
        widest = std::max(widest, b.texelsWide + 2 * kGutter);
    // Starting one above the limit means only a layout with both sides within it can win. On a tie
    // the narrower width stays.
    int best = 0, bestSide = kMaxMaskSide + 1;
    for (int width = widest; width <= kMaxMaskSide; width += 4) {
        const glm::ivec2 size = Shelve(blocks, order, width);
        const int side = std::max(size.x, size.y);
        if (side < bestSide) {
            bestSide = side;
            best = width;
        }
    }
    if (best == 0) return {0, 0};
    // The blocks still hold the positions of the last width tried, so the best one is laid out
    // again.
    return Shelve(blocks, order, best);
}
}  // namespace

MaskPatch SamplePatch(float around, float along,
                      const std::function<int(float u, float v)>& layer) {
    auto count = [](float metres) {
        return std::clamp(static_cast<int>(std::ceil(metres * kTexelsPerMetre)), 2, 512);
    };
    // A side of 0.25 m takes 80 coarse samples and so 320 fine ones, or 160 texels at two samples
    // a texel.
    const int cw = count(around), ch = count(along);
    auto sample = [&](int w, int h) {
        MaskPatch p;
        p.width = w;
        p.height = h;
        p.layers.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.layers[size_t(y * w + x)] = static_cast<std::uint8_t>(std::clamp(
                    layer((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)), 0, 4));
        return p;
    };
    MaskPatch coarse = sample(cw, ch);
    const bool solid = std::all_of(coarse.layers.begin(), coarse.layers.end(),
                                   [&](std::uint8_t l) { return l == coarse.layers[0]; });
    // Dropping to one sample is what makes Solid() true, and PackPatches then spends a single
    // texel plus gutter on the patch.
    if (solid) {
        coarse.width = coarse.height = 1;
        coarse.layers.resize(1);
        return coarse;
    }
    // Fine samples only near an edge: a coarse sample whose neighbours two around all agree
    // with it fills its block.
    MaskPatch fine;
    fine.width = cw * kSupersample;
    fine.height = ch * kSupersample;
    fine.layers.resize(size_t(fine.width) * size_t(fine.height));
    auto at = [&](int x, int y) {
        return coarse.layers[size_t(std::clamp(y, 0, ch - 1) * cw + std::clamp(x, 0, cw - 1))];
    };
    for (int cy = 0; cy < ch; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            // Reads past the patch's border are clamped, so a border sample is compared with its
            // own row or column instead of a wrapped neighbour.
            const std::uint8_t here = at(cx, cy);
            bool uniform = true;
            for (int dy = -2; dy <= 2 && uniform; ++dy)
                for (int dx = -2; dx <= 2 && uniform; ++dx)
                    uniform = at(cx + dx, cy + dy) == here;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const int x = cx * kSupersample + sx, y = cy * kSupersample + sy;
                    fine.layers[size_t(y * fine.width + x)] =
                        uniform ? here
                                : static_cast<std::uint8_t>(
                                      std::clamp(layer((float(x) + 0.5f) / float(fine.width),
                                                       (float(y) + 0.5f) / float(fine.height)),
                                                 0, 4));
                }
        }
    return fine;
}

LayerMask PackPatches(const std::vector<MaskPatch>& patches, const PlacedFn& placed) {
    std::vector<Block> blocks(patches.size());
    glm::ivec2 size(0);
    int perTexel = kFinestTexel;  // fine samples a texel, each way
    // Texels grow coarser for all patches together until everything fits. A patch 2048 samples
    // wide takes 512 + 4 texels at four samples a texel, which is over the limit, and 410 + 4 at
    // five.
    for (;; ++perTexel) {
        for (size_t i = 0; i < patches.size(); ++i) {
            const MaskPatch& p = patches[i];
            blocks[i].texelsWide = p.Solid() ? 1 : (p.width + perTexel - 1) / perTexel;
            blocks[i].texelsHigh = p.Solid() ? 1 : (p.height + perTexel - 1) / perTexel;
        }
        size = Pack(blocks);
        if (size.x > 0) break;
    }

    LayerMask mask;
    mask.width = size.x;
    mask.height = size.y;
    mask.rgba.assign(size_t(size.x) * size_t(size.y) * 4, 0);
    for (size_t i = 0; i < patches.size(); ++i) {
        const MaskPatch& p = patches[i];
        const Block& b = blocks[i];
        // Texel values of the patch, one channel a layer, before the gutter repeats them.
        std::vector<std::array<std::uint8_t, 4>> texels(size_t(b.texelsWide) * b.texelsHigh,
                                                        {0, 0, 0, 0});
        for (int layer = 1; layer <= 4; ++layer) {
            // A layer the patch lacks keeps its channel at 0, fully outside, and skips two
            // distance transforms. Layer 0 has no channel at all.
            if (std::find(p.layers.begin(), p.layers.end(), layer) == p.layers.end()) continue;
            if (p.Solid()) {
                texels[0][size_t(layer - 1)] = 255;
                continue;
            }
            const std::vector<float> sd = SignedDistance(p, layer);
            for (int ty = 0; ty < b.texelsHigh; ++ty)
                for (int tx = 0; tx < b.texelsWide; ++tx) {
                    float sum = 0;
                    for (int sy = 0; sy < perTexel; ++sy)
                        for (int sx = 0; sx < perTexel; ++sx) {
                            // The last texel may reach past the samples when the side does not
                            // divide evenly, so it repeats the final one.
                            const int x = std::min(tx * perTexel + sx, p.width - 1);
                            const int y = std::min(ty * perTexel + sy, p.height - 1);
                            sum += sd[size_t(y * p.width + x)];
                        }
                    // Two of the three factors average the samples and the third turns samples
                    // into texels. Beside a straight edge at two a texel, distances 0.5, 1.5, 0.5,
                    // 1.5 sum to 4, giving 4 / 8 = 0.5 texel, a value of 0.625 and a byte of 159.
                    const float inTexels = sum / float(perTexel * perTexel * perTexel);
                    const float value = std::clamp(0.5f + inTexels / (2 * kMaskSpread), 0.0f, 1.0f);
                    texels[size_t(ty * b.texelsWide + tx)][size_t(layer - 1)] =
                        static_cast<std::uint8_t>(std::lround(value * 255.0f));
                }
        }
        for (int y = -kGutter; y < b.texelsHigh + kGutter; ++y)
            for (int x = -kGutter; x < b.texelsWide + kGutter; ++x) {
                const auto& t = texels[size_t(std::clamp(y, 0, b.texelsHigh - 1) * b.texelsWide +
                                              std::clamp(x, 0, b.texelsWide - 1))];
                const size_t at =
                    (size_t(b.y + kGutter + y) * size_t(size.x) + size_t(b.x + kGutter + x)) * 4;
                std::copy(t.begin(), t.end(), mask.rgba.begin() + long(at));
            }
        // The span stays fractional: 320 samples at three a texel fill 107 texels but span 106.67,
        // so u = 1 meets the end of the samples, not of the padded texel.
        const glm::vec2 extent = p.Solid()
                                     ? glm::vec2(1.0f)
                                     : glm::vec2(float(p.width), float(p.height)) / float(perTexel);
        placed(i, glm::vec2(b.x + kGutter, b.y + kGutter), extent);
    }
    return mask;
}

int LayerMask::LayerAt(glm::vec2 uv) const {
    if (Empty()) return 0;
    // Texel centres sit at half coordinates, so the shift makes whole numbers land on centres.
    const float fx = uv.x * float(width) - 0.5f, fy = uv.y * float(height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - float(x0), ay = fy - float(y0);
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return float(rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)]);
    };
    int best = 0;
    // Half of 255, the region's edge. The strict comparison leaves a point exactly on the edge,
    // such as midway between bytes 159 and 96, in layer 0, and gives ties to the lower layer.
    float bestValue = 127.5f;
    for (int c = 0; c < 4; ++c) {
        const float top = at(x0, y0, c) * (1 - ax) + at(x0 + 1, y0, c) * ax;
        const float bottom = at(x0, y0 + 1, c) * (1 - ax) + at(x0 + 1, y0 + 1, c) * ax;
        const float value = top * (1 - ay) + bottom * ay;
        if (value > bestValue) {
            bestValue = value;
            best = c + 1;
        }
    }
    return best;
}

std::vector<unsigned char> LayerMask::EncodePng() const {
    std::vector<unsigned char> out;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the buffer
    // through the context argument.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        const auto* p = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    // A failed write yields an empty vector, never a partial image.
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4))
        out.clear();
    return out;
}

}  // namespace CharacterGen
