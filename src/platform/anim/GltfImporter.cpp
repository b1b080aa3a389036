/*
 * Turns a binary glTF into a GltfModel: materials, meshes, a node tree, skins, and an animator
 * controller holding the clips. ReadFile loads the bytes and ReadBytes does the rest: tinygltf
 * parses them, then a Reader converts the pieces while ReadBytes links them by index. Indices and
 * counts from the file are checked before use, and the first problem ends the import with a
 * message and a null result. Points, rotations, matrices, curves and triangle winding are all
 * mirrored in z, and these must change together. A GltfImportPolicy supplies the project's choices
 * of shader, looping and controller.
 */
#include "platform/anim/GltfImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "platform/math/GlmConvert.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"

namespace Engine {

namespace {

// Deeper node hierarchies are refused: instancing and path collection recurse once a level.
constexpr int kMaxNodeDepth = 256;

// tinygltf turns extras into values by recursing once a level of nesting; real files nest a few
// levels deep.
constexpr int kMaxJsonDepth = 64;

// A layer mask larger than this is refused before it is decoded.
constexpr int kMaxMaskSide = 4096;

// The deepest nesting of arrays and objects in JSON text, strings skipped.
int JsonDepth(const unsigned char* text, size_t size) {
    // A plain loop with a counter, so that deep nesting costs this check no stack. For
    // {"a":[1,{"b":"]"}]} it returns 3; the bracket inside the string is not counted.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string early.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A character is one self-contained .glb: buffers outside it are never read.
tinygltf::FsCallbacks NoExternalFiles() {
    // Stands in for tinygltf's own file access. The callbacks capture nothing and touch no disk.
    tinygltf::FsCallbacks fs{};
    // Said to exist, so that the read below is what reports it.
    fs.FileExists = [](const std::string&, void*) { return true; };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& path,
                          void*) {
        // The text is appended to the loader's error, and returning false reports the read as
        // failed; ReadBytes passes that text on.
        if (err) *err += "a buffer refers to the outside file \"" + path + "\"";
        return false;
    };
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&,
                           void*) { return false; };
    return fs;
}

// Short text for messages, to six significant digits without trailing zeros: 2.5 stays 2.5 where
// std::to_string would give 2.500000.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Tests each value after narrowing to float, since that is how it will be stored: 1e300 is finite
// as a double but infinite as a float. An empty vector, meaning the field is absent, passes.
bool Finite(const std::vector<double>& values) {
    for (double v : values)
        if (!std::isfinite(float(v))) return false;
    return true;
}

// Mirrors glTF's right-handed space into ours by negating z.
Vector3 FlipPoint(const float* v) {
    // Takes positions, normals and translations alike: (1, 2, 3) becomes (1, 2, -3).
    return {v[0], v[1], -v[2]};
}
// Mirroring in z reverses turns about x and y but leaves turns about z as they are, hence the two
// negated parts. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
// Channel applies the same signs to rotation keys.
Quaternion FlipRotation(double x, double y, double z, double w) {
    return {float(-x), float(-y), float(z), float(w)};
}
// Mirrors on both sides of the matrix, so that it takes mirrored input to mirrored output. The
// source is column-major, which is why row r of column c is read at c * 4 + r.
Matrix4x4 FlipMatrix(const float* m) {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            // An entry changes sign when exactly one of its row and column is z. The z-z entry is
            // negated twice and so keeps its sign.
            const float sign = ((r == 2) != (c == 2)) ? -1.f : 1.f;
            out(r, c) = m[c * 4 + r] * sign;
        }
    return out;
}

// A state per clip, named after it; the first is the default.
std::unique_ptr<AnimatorController> ControllerOfClips(
    std::vector<std::unique_ptr<AnimationClip>> clips) {
    // defaultState is left empty, which makes the first state the default. With no clips the
    // controller has no states, and an Animator running it does nothing.
    auto controller = std::make_unique<AnimatorController>();
    for (auto& clip : clips) {
        // Copied before the clip is moved into the controller, because the unique_ptr is empty
        // after that.
        const std::string name = clip->name();
        AnimationClip* kept = controller->AddClip(std::move(clip));
        controller->states.push_back({name, kept, 1, kept->loop});
    }
    return controller;
}

// The one place the current policy is kept. As a local static it is built on first use, so callers
// do not depend on the order in which files initialise their globals.
GltfImportPolicy& InUse() {
    static GltfImportPolicy policy;
    return policy;
}

// Converts parts of one parsed model and remembers the first error. Most methods return false or
// null on failure with the reason in error(), and the caller is expected to stop there. It keeps
// references to the model and the policy, so both must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& model, std::string file, const GltfImportPolicy& policy)
        : model_(model), file_(std::move(file)), policy_(policy) {}

    // Keeps the first message, which is nearest the cause. Returning false lets a bool method fail
    // in one statement, and a method that returns a pointer adds a null after a comma.
    bool Fail(const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + what;
        return false;
    }
    const std::string& error() const { return error_; }

    // The accessor at `index`, checked: `width` components of a known type, its elements inside
    // its buffer view and buffer; *base points at the first.
    const tinygltf::Accessor* Checked(int index, int width, const unsigned char** base,
                                      const std::string& what) {
        // The sign is tested before the cast, as -1 would become a huge size_t. An attribute the
        // mesh lacks also arrives as -1 and is reported here.
        if (index < 0 || size_t(index) >= model_.accessors.size())
            return Fail(what + ": no accessor " + std::to_string(index)), nullptr;
        const tinygltf::Accessor& a = model_.accessors[size_t(index)];
        if (a.sparse.isSparse) return Fail(what + ": sparse accessors are not supported"), nullptr;
        // tinygltf answers -1 for a type it does not know, which equals no width asked for, so the
        // comparison below refuses that case too.
        const int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        if (components != width)
            return Fail(what + ": expected " + std::to_string(width) + " components, got " +
                        std::to_string(components)),
                   nullptr;
        // Must come before Elements, which multiplies this size as a size_t; a -1 there would turn
        // into an enormous element.
        if (tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)) <= 0)
            return Fail(what + ": unknown component type"), nullptr;
        return Elements(a, width, base, what) ? &a : nullptr;
    }

    // Bytes from one element to the next. A stride of 0 in the view means tightly packed, so three
    // floats give 12. The view index is used unchecked; Elements tests it before calling, and
    // other callers come after Checked.
    size_t Stride(const tinygltf::Accessor& a) const {
        const tinygltf::BufferView& view = model_.bufferViews[size_t(a.bufferView)];
        const size_t element =
            size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType))) *
            size_t(tinygltf::GetNumComponentsInType(uint32_t(a.type)));
        return view.byteStride ? view.byteStride : element;
    }

    // Every element of `a` lies inside its view and its buffer; sums are checked before they are
    // made, so that no count or offset can wrap round.
    bool Elements(const tinygltf::Accessor& a, int width, const unsigned char** base,
                  const std::string& what) {
        // The checks go from view to buffer to bytes, each index being tested before it is used.
        // On success base points at the first element and the whole run of elements can be read.
        if (a.bufferView < 0 || size_t(a.bufferView) >= model_.bufferViews.size())
            return Fail(what + ": accessor without a buffer view");
        const tinygltf::BufferView& view = model_.bufferViews[size_t(a.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= model_.buffers.size())
            return Fail(what + ": buffer view without a buffer");
        const std::vector<unsigned char>& data = model_.buffers[size_t(view.buffer)].data;
        const size_t element =
            size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType))) * size_t(width);
        const size_t stride = Stride(a);
        // The part of the view that the buffer really holds, counted from the view's start. With
        // 100 bytes of data, a view at offset 40 claiming 80 bytes gets 60.
        const size_t viewEnd = std::min(
            view.byteLength, data.size() > view.byteOffset ? data.size() - view.byteOffset : 0);
        if (view.byteOffset > data.size() || a.byteOffset > viewEnd)
            return Fail(what + ": accessor runs past the end of its buffer");
        const size_t room = viewEnd - a.byteOffset;  // bytes from the first element on
        // Divides instead of multiplying count by stride, which could wrap. The last element needs
        // only its own bytes and not a full stride: with room 60, element 12 and stride 16, (60 -
        // 12) / 16 is 3, so up to four elements fit and the fourth ends at byte 60. Testing
        // element against room first keeps the subtraction from wrapping.
        if (a.count > 0 && (element > room || (a.count - 1) > (room - element) / stride))
            return Fail(what + ": accessor runs past the end of its buffer");
        *base = data.data() + view.byteOffset + a.byteOffset;
        return true;
    }

    // An accessor's elements as floats, `width` a row; normalized integers are scaled to 0..1.
    bool Floats(int index, int width, std::vector<float>* out, const std::string& what) {
        const unsigned char* base = nullptr;
        const tinygltf::Accessor* checked = Checked(index, width, &base, what);
        if (!checked) return false;
        const tinygltf::Accessor& a = *checked;
        const int components = width;
        const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        const size_t stride = Stride(a);
        // Comes after Checked, which limits the count to what the buffer holds; a raw count from
        // the file could ask for any amount of memory. Earlier contents of the vector are
        // overwritten, so callers can reuse one.
        out->resize(a.count * size_t(components));
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c) {
                const unsigned char* p = base + i * stride + size_t(c * size);
                float v = 0;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT:
                        // Copied rather than read through a float pointer, because offsets and
                        // strides from the file need not be aligned for a float.
                        std::memcpy(&v, p, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        // A normalized byte of 51 becomes 0.2; without the flag it stays 51.
                        v = a.normalized ? *p / 255.f : *p;
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, p, 2);
                        v = a.normalized ? s / 65535.f : s;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        uint32_t s;
                        std::memcpy(&s, p, 4);
                        // Converted by value even when the accessor is marked normalized.
                        v = float(s);
                        break;
                    }
                    // Signed types end here: their size is known, so Checked lets them through.
                    default:
                        return Fail(what + ": unsupported component type");
                }
                // Refusing these here means that the mesh, skin and curve code can use the values
                // without testing for NaN or infinity again.
                if (!std::isfinite(v)) return Fail(what + ": holds a value that is not finite");
                (*out)[i * size_t(components) + size_t(c)] = v;
            }
        return true;
    }

    // An accessor of unsigned integers (indices, joints) read exactly, `width` a row. Floats are
    // taken only with `floatsUpTo` > 0, and then must be whole numbers from 0 to it.
    bool Integers(int index, int width, double floatsUpTo, std::vector<uint32_t>* out,
                  const std::string& what) {
        // Kept apart from Floats because a float cannot hold every 32-bit index exactly.
        const unsigned char* base = nullptr;
        const tinygltf::Accessor* checked = Checked(index, width, &base, what);
        if (!checked) return false;
        const tinygltf::Accessor& a = *checked;
        const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        const size_t stride = Stride(a);
        const bool isFloat = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        // Indices are read with floatsUpTo 0 and so end here when stored as floats; joints pass
        // 65535 and go on.
        if (isFloat && floatsUpTo <= 0) return Fail(what + ": must be unsigned integers");
        out->resize(a.count * size_t(width));
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < width; ++c) {
                const unsigned char* p = base + i * stride + size_t(c * size);
                uint32_t v = 0;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        v = *p;
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, p, 2);
                        v = s;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                        std::memcpy(&v, p, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                        float f;
                        std::memcpy(&f, p, 4);
                        // Written as a negated condition so that NaN, which fails every
                        // comparison, is refused as well. What passes is a whole number within
                        // range, so the conversion below is exact: 3 is taken, 2.5 is not.
                        if (!(f >= 0 && f <= floatsUpTo && f == std::floor(f)))
                            return Fail(what + ": " + Number(f) +
                                        " is not a whole number from 0 to " +
                                        std::to_string(int(floatsUpTo)));
                        v = uint32_t(f);
                        break;
                    }
                    default:
                        return Fail(what + ": must be unsigned integers");
                }
                (*out)[i * size_t(width) + size_t(c)] = v;
            }
        return true;
    }

    // Makes one engine mesh per primitive, because each primitive has its own material. POSITION
    // sets the vertex count and the other attributes must match it, since they are read side by
    // side for each vertex. The order at the end matters: indices are checked, then rewound, and
    // only then are missing normals worked out from them.
    bool Mesh(const tinygltf::Mesh& source, GltfModel::MeshData* out) {
        for (size_t p = 0; p < source.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = source.primitives[p];
            const std::string what = "mesh \"" + source.name + "\" primitive " + std::to_string(p);
            // tinygltf uses -1 for a mode that was not given, and glTF's default is triangles.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                return Fail(what + ": only triangles are supported");
            // -1 stands for an absent attribute, the same value that Checked refuses as an index.
            auto attribute = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            auto mesh = std::make_unique<Engine::Mesh>();
            mesh->SetName(source.name.empty() ? "Mesh" : source.name);
            std::vector<float> f;
            if (attribute("POSITION") < 0) return Fail(what + ": has no POSITION");
            if (!Floats(attribute("POSITION"), 3, &f, what + " POSITION")) return false;
            // Taken now because f is reused for the attributes that follow.
            const size_t n = f.size() / 3;
            for (size_t i = 0; i < n; ++i)
                mesh->vertices.push_back(FlipPoint(&f[i * 3]));
            if (attribute("NORMAL") >= 0) {
                if (!Floats(attribute("NORMAL"), 3, &f, what + " NORMAL")) return false;
                if (f.size() != n * 3) return Fail(what + ": NORMAL count differs from POSITION");
                for (size_t i = 0; i < n; ++i)
                    mesh->normals.push_back(FlipPoint(&f[i * 3]));
            }
            if (attribute("TEXCOORD_0") >= 0) {
                if (!Floats(attribute("TEXCOORD_0"), 2, &f, what + " TEXCOORD_0")) return false;
                if (f.size() != n * 2) return Fail(what + ": TEXCOORD_0 count differs");
                // Turns v over, because glTF counts it from the top of the image: 0.25 becomes
                // 0.75.
                for (size_t i = 0; i < n; ++i)
                    mesh->uv.push_back({f[i * 2], 1 - f[i * 2 + 1]});
            }
            if (attribute("_LAYER") >= 0) {
                if (!Floats(attribute("_LAYER"), 1, &f, what + " _LAYER")) return false;
                if (f.size() != n) return Fail(what + ": _LAYER count differs from POSITION");
                // Range-checks the ids but does not round them; they are stored as the floats that
                // were read.
                for (float v : f)
                    if (v < 0 || v > 4) return Fail(what + ": _LAYER outside 0..4");
                mesh->layerIds = f;
            }
            // Either attribute calls for both: the missing one is looked up as -1 and fails in
            // Checked with its own name in the message.
            if (attribute("JOINTS_0") >= 0 || attribute("WEIGHTS_0") >= 0) {
                std::vector<uint32_t> joints;
                std::vector<float> weights;
                // Joints are bytes or shorts; some writers store them as floats, which must hold
                // those same whole numbers.
                if (!Integers(attribute("JOINTS_0"), 4, 65535, &joints, what + " JOINTS_0") ||
                    !Floats(attribute("WEIGHTS_0"), 4, &weights, what + " WEIGHTS_0"))
                    return false;
                if (joints.size() != n * 4 || weights.size() != n * 4)
                    return Fail(what + ": JOINTS_0 or WEIGHTS_0 count differs from POSITION");
                mesh->boneWeights.resize(n);
                for (size_t i = 0; i < n; ++i) {
                    // Scales the four weights to add up to 1, so 2, 1, 1, 0 becomes 0.5, 0.25,
                    // 0.25, 0. A vertex whose total is 0 gets zeros instead of a division by zero.
                    float total = 0;
                    for (int k = 0; k < 4; ++k)
                        total += weights[i * 4 + size_t(k)];
                    for (int k = 0; k < 4; ++k) {
                        mesh->boneWeights[i].boneIndex[k] = int(joints[i * 4 + size_t(k)]);
                        mesh->boneWeights[i].weight[k] =
                            total > 0 ? weights[i * 4 + size_t(k)] / total : 0;
                    }
                }
            }
            std::vector<uint32_t> indices;
            if (prim.indices >= 0) {
                if (!Integers(prim.indices, 1, 0, &indices, what + " indices")) return false;
            } else {
                // Without indices the vertices are used in order, three to a triangle. Writing
                // them out as 0, 1, 2 and so on lets the checks and the rewinding below serve both
                // cases.
                for (size_t i = 0; i < n; ++i)
                    indices.push_back(uint32_t(i));
            }
            if (indices.size() % 3) return Fail(what + ": index count is not a multiple of 3");
            for (uint32_t i : indices)
                if (i >= n) return Fail(what + ": an index points past the last vertex");
            // Negating z turns triangles inside out, so each (a, b, c) is rewound to (a, c, b).
            // The multiple-of-3 check above keeps t + 2 within the list.
            for (size_t t = 0; t < indices.size(); t += 3)
                std::swap(indices[t + 1], indices[t + 2]);
            mesh->triangles = std::move(indices);
            // Needs the rewound triangles to be in place: the winding decides which way computed
            // normals point.
            if (mesh->normals.empty()) mesh->RecalculateNormals();
            mesh->RecalculateBounds();
            std::string invalid;
            if (!mesh->Validate(&invalid)) return Fail(what + ": " + invalid);
            // Only the upper end is refused. A primitive with no material has -1, which ReadBytes
            // later replaces with the grey fallback.
            if (prim.material >= int(model_.materials.size()))
                return Fail(what + ": no material " + std::to_string(prim.material));
            out->primitives.push_back({std::move(mesh), prim.material});
        }
        return true;
    }

    // Appends one material and one PartInfo for each source material, so the index a primitive
    // carries finds both. The extras object holds the game's own settings, and a material without
    // it keeps the PartInfo defaults.
    bool Material(const tinygltf::Material& source, GltfModel* model) {
        GltfModel::PartInfo info;
        std::string shader;
        const tinygltf::Value& extras = source.extras;
        bool ok = true;
        if (extras.IsObject()) {
            // An absent or non-numeric key gives the fallback quietly, whereas a number that is
            // out of range or not whole fails the import. For layerCount, 5 is taken while 2.5 and
            // 7 are refused.
            auto number = [&](const char* key, int fallback, int low, int high) {
                const tinygltf::Value& v = extras.Get(key);
                if (!v.IsNumber() && !v.IsInt()) return fallback;
                const double d = v.GetNumberAsDouble();
                // The range is tested before the cast, since converting a double too large for int
                // is undefined.
                if (d >= low && d <= high && d == std::floor(d)) return int(d);
                // A failure only sets ok, and the method goes on to its end; no later key sets ok
                // back to true.
                ok = Fail("material \"" + source.name + "\": extras \"" + key +
                          "\" must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high));
                return fallback;
            };
            auto flag = [&](const char* key) {
                const tinygltf::Value& v = extras.Get(key);
                // Only a JSON true counts; a missing key, a number or a string reads as false.
                return v.IsBool() && v.Get<bool>();
            };
            if (extras.Get("shader").IsString()) shader = extras.Get("shader").Get<std::string>();
            // Layer ids run 0..4.
            info.layerCount = number("layerCount", 0, 0, 5);
            info.element = number("element", -1, -1, std::numeric_limits<int>::max());
            info.unselect = flag("unselect");
            info.ignoreAutoFocus = flag("ignoreAutoFocus");
            const tinygltf::Value& mask = extras.Get("layerMask");
            // Skips decoding the mask when a number above was already refused.
            if (ok && mask.IsObject()) {
                info.layerMask = Texture(mask.Get("index"), model,
                                         "material \"" + source.name + "\": layer mask: ");
                if (!info.layerMask) return false;
            }
        }
        // The shader named in the extras wins, then the policy's choice, then "Lit". The policy is
        // asked only once info is filled in, so it can choose by layer count or mask.
        if (shader.empty() && policy_.defaultShader) shader = policy_.defaultShader(info);
        if (shader.empty()) shader = "Lit";
        auto material = std::make_unique<Engine::Material>(shader);
        material->SetName(source.name.empty() ? "Material" : source.name);
        const auto& c = source.pbrMetallicRoughness.baseColorFactor;
        // Anything but four components is treated as no colour given, which means white.
        const Color base = c.size() == 4 ? Color(float(c[0]), float(c[1]), float(c[2]), float(c[3]))
                                         : Color::white();
        material->SetColor("_Color", base);
        // Runs after the shader and colour are set, so the policy can replace either default on
        // the finished material.
        if (policy_.prepareMaterial) policy_.prepareMaterial(*material, base, info);
        // The two lists grow together: parts[i] describes materials[i], and PartOf depends on it.
        model->materials.push_back(std::move(material));
        model->parts.push_back(info);
        return ok;
    }

    // The texture at `index`, decoded once however many materials use it; null on failure.
    Texture2D* Texture(const tinygltf::Value& index, GltfModel* model, const std::string& user) {
        // A missing or non-integer index becomes -1 and is refused by the next test.
        const int t = index.IsInt() ? index.Get<int>() : -1;
        if (t < 0 || size_t(t) >= model_.textures.size())
            return Fail(user + "no texture " + (index.IsInt() ? std::to_string(t) : "given")),
                   nullptr;
        // The cache holds plain pointers; model->textures owns the textures through unique_ptr, so
        // they stay put while that vector grows.
        if (auto it = decoded_.find(t); it != decoded_.end()) return it->second;
        const int source = model_.textures[size_t(t)].source;
        if (source < 0 || size_t(source) >= model_.images.size())
            return Fail(user + "texture " + std::to_string(t) + " has no image"), nullptr;
        const tinygltf::Image& image = model_.images[size_t(source)];
        const std::string what = user + "image " + std::to_string(source);
        // An image named by a file address has no buffer view and is refused here, in keeping with
        // the rule that a .glb is self-contained.
        if (image.bufferView < 0 || size_t(image.bufferView) >= model_.bufferViews.size())
            return Fail(what + ": not held in a buffer view"), nullptr;
        const tinygltf::BufferView& view = model_.bufferViews[size_t(image.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= model_.buffers.size())
            return Fail(what + ": buffer view without a buffer"), nullptr;
        const std::vector<unsigned char>& data = model_.buffers[size_t(view.buffer)].data;
        // The offset is compared first, so the subtraction cannot wrap, and the length is compared
        // with what remains instead of being added to the offset.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
            return Fail(what + ": runs past the end of its buffer"), nullptr;
        const std::vector<uint8_t> bytes(data.begin() + long(view.byteOffset),
                                         data.begin() + long(view.byteOffset + view.byteLength));
        Image pixels;
        std::string error;
        ImageBounds bounds;
        bounds.maxLongSide = bounds.maxShortSide = kMaxMaskSide;
        if (!DecodePng(bytes, &pixels, &error, bounds))
            return Fail(what + ": " + (error.empty() ? "not a PNG" : error)), nullptr;
        std::unique_ptr<Texture2D> texture = Texture2D::FromImage(pixels);
        if (!texture) return Fail(what + ": cannot be made a texture"), nullptr;
        texture->SetName(image.name.empty() ? what : image.name);
        // Taken before the move, after which the local unique_ptr is empty.
        Texture2D* kept = texture.get();
        model->textures.push_back(std::move(texture));
        decoded_[t] = kept;
        return kept;
    }

    // Fills in a node's local position, rotation and scale, mirrored, from either form glTF
    // allows. Fields the file leaves out have empty vectors and keep the Node's own defaults.
    bool NodeTrs(const tinygltf::Node& source, GltfModel::Node* node) {
        const std::string what = "node \"" + source.name + "\": ";
        if (!Finite(source.matrix)) return Fail(what + "matrix holds a value that is not finite");
        if (!Finite(source.translation))
            return Fail(what + "translation holds a value that is not finite");
        if (!Finite(source.rotation))
            return Fail(what + "rotation holds a value that is not finite");
        if (!Finite(source.scale)) return Fail(what + "scale holds a value that is not finite");
        // A full matrix takes precedence, and any separate translation, rotation or scale is then
        // ignored.
        if (source.matrix.size() == 16) {
            float m[16];
            for (int i = 0; i < 16; ++i)
                m[i] = float(source.matrix[size_t(i)]);
            const glm::mat4 g = toGlm(FlipMatrix(m));
            // Each of the first three columns is an axis multiplied by its scale, so its length is
            // that scale: a y column of (0, 2, 0) gives 2.
            glm::vec3 scale(glm::length(glm::vec3(g[0])), glm::length(glm::vec3(g[1])),
                            glm::length(glm::vec3(g[2])));
            // Checked before the division that follows; a zero-length axis has no direction to
            // recover a rotation from.
            if (scale.x == 0 || scale.y == 0 || scale.z == 0)
                return Fail("node \"" + source.name + "\": matrix has a zero scale");
            // Dividing the scale out leaves columns of unit length, which quat_cast expects.
            const glm::mat3 rot(glm::vec3(g[0]) / scale.x, glm::vec3(g[1]) / scale.y,
                                glm::vec3(g[2]) / scale.z);
            const glm::quat q = glm::quat_cast(rot);
            // The fourth column is the translation. FlipMatrix has already negated its z, so it is
            // not mirrored again.
            node->position = {g[3].x, g[3].y, g[3].z};
            node->rotation = Quaternion(q.x, q.y, q.z, q.w);
            node->scale = {scale.x, scale.y, scale.z};
            return true;
        }
        if (source.translation.size() == 3) {
            const float t[3] = {float(source.translation[0]), float(source.translation[1]),
                                float(source.translation[2])};
            node->position = FlipPoint(t);
        }
        if (source.rotation.size() == 4)
            node->rotation = FlipRotation(source.rotation[0], source.rotation[1],
                                          source.rotation[2], source.rotation[3]);
        // Scale along the axes is the same on both sides of the mirror, so it is copied unchanged.
        if (source.scale.size() == 3)
            node->scale = {float(source.scale[0]), float(source.scale[1]), float(source.scale[2])};
        return true;
    }

    // Curves for one channel, keyed at the sampler's times, mirrored like the nodes.
    bool Channel(const tinygltf::Animation& anim, const tinygltf::AnimationChannel& channel,
                 const std::string& path, AnimationClip* clip) {
        const std::string what = "animation \"" + anim.name + "\"";
        if (channel.sampler < 0 || size_t(channel.sampler) >= anim.samplers.size())
            return Fail(what + ": a channel names no sampler");
        const tinygltf::AnimationSampler& sampler = anim.samplers[size_t(channel.sampler)];
        // The target path sets how many components a key has and which properties the curves
        // drive, in the order the file stores the components.
        int width = 0;
        std::vector<std::string> properties;
        if (channel.target_path == "translation") {
            width = 3, properties = {"localPosition.x", "localPosition.y", "localPosition.z"};
        } else if (channel.target_path == "rotation") {
            width = 4, properties = {"localRotation.x", "localRotation.y", "localRotation.z",
                                     "localRotation.w"};
        } else if (channel.target_path == "scale") {
            width = 3, properties = {"localScale.x", "localScale.y", "localScale.z"};
        } else {
            return true;  // morph weights: nothing here uses them
        }
        std::vector<float> times, values;
        if (!Floats(sampler.input, 1, &times, what + " times") ||
            !Floats(sampler.output, width, &values, what + " values"))
            return false;
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        const bool step = sampler.interpolation == "STEP";
        // CUBICSPLINE stores three entries for each key, in the order in-tangent, value,
        // out-tangent; the other modes store the value alone.
        const size_t perKey = cubic ? 3 : 1;
        // Makes each index computed in the value lambda valid. Five rotation keys need 20 floats,
        // or 60 when cubic.
        if (values.size() != times.size() * size_t(width) * perKey)
            return Fail(what + ": key times and values differ in count");
        // Equal neighbouring times are let through, and the slope code below allows for them.
        for (size_t i = 1; i < times.size(); ++i)
            if (times[i] < times[i - 1]) return Fail(what + ": key times go backwards");
        // The signs match FlipRotation and FlipPoint, and have to: a channel replaces the node's
        // own transform, which was mirrored by those.
        const std::vector<float> flip = width == 4 ? std::vector<float>{-1, -1, 1, 1}
                                        : channel.target_path == "translation"
                                            ? std::vector<float>{1, 1, -1}
                                            : std::vector<float>{1, 1, 1};
        auto value = [&](size_t key, int part, int c) {  // part: 0 in-tangent, 1 value, 2 out
            // For key 2 of a cubic translation, the value part starts at (2 * 3 + 1) * 3 = 21.
            // When not cubic the part is ignored, and the same key starts at 2 * 3 = 6.
            const size_t base = (key * perKey + size_t(cubic ? part : 0)) * size_t(width);
            return values[base + size_t(c)] * flip[size_t(c)];
        };
        // Neighbouring rotation keys on the same hemisphere, so componentwise curves stay short.
        std::vector<float> sign(times.size(), 1);
        // A quaternion and its negative are the same rotation, but blending part by part between
        // them passes near zero. Each key is therefore compared with its predecessor as already
        // corrected, and negated when the dot product is below 0: after (0, 0, 0, 1), a key of (0,
        // 0, 0, -1) is stored as (0, 0, 0, 1).
        if (width == 4)
            for (size_t k = 1; k < times.size(); ++k) {
                float dot = 0;
                for (int c = 0; c < 4; ++c)
                    dot += value(k, 1, c) * value(k - 1, 1, c) * sign[k - 1];
                sign[k] = dot < 0 ? -1 : 1;
            }
        // Splits the keys into one curve per component, all sharing the same times.
        for (int c = 0; c < width; ++c) {
            std::vector<Keyframe> keys;
            for (size_t k = 0; k < times.size(); ++k) {
                Keyframe key{times[k], value(k, 1, c) * sign[k], 0, 0};
                // Tangents take the key's sign as well, or a negated key would be entered and left
                // in the wrong direction.
                if (cubic) {
                    key.inTangent = value(k, 0, c) * sign[k];
                    key.outTangent = value(k, 2, c) * sign[k];
                } else if (step) {
                    // An infinite out-tangent carries STEP over to the curve: the value holds
                    // until the next key.
                    key.outTangent = INFINITY;
                } else {
                    // Linear keys are given the slope of each neighbouring segment. A cubic
                    // segment whose two end tangents both equal its slope is a straight line, so
                    // going from 1 to 3 in 0.5 seconds gives 4 at both ends. Two keys at the same
                    // time get 0 rather than a division by zero.
                    auto slope = [&](size_t a, size_t b) {
                        const float dt = times[b] - times[a];
                        return dt > 0 ? (value(b, 1, c) * sign[b] - value(a, 1, c) * sign[a]) / dt
                                      : 0.f;
                    };
                    // The first key has no segment before it and the last none after, so those
                    // tangents stay 0.
                    if (k > 0) key.inTangent = slope(k - 1, k);
                    if (k + 1 < times.size()) key.outTangent = slope(k, k + 1);
                }
                keys.push_back(key);
            }
            clip->SetCurve(path, properties[size_t(c)], AnimationCurve(std::move(keys)));
        }
        return true;
    }

private:
    // Refers to the model being read; ReadBytes declares it before the Reader, so it is destroyed
    // after it.
    const tinygltf::Model& model_;
    std::string file_;
    const GltfImportPolicy& policy_;
    std::string error_;
    std::map<int, Texture2D*> decoded_;  // by glTF texture index
};

// Slash paths from the importing object to every node of the default scene.
void CollectPaths(const GltfModel& model, int node, const std::string& prefix,
                  std::map<int, std::string>* paths) {
    // The root's own name is part of the path, as in Root/Hips/Spine. Recursion is limited by the
    // cycle and depth checks in ReadBytes, which must have run first.
    const std::string path = prefix.empty() ? model.nodes[size_t(node)].name
                                            : prefix + "/" + model.nodes[size_t(node)].name;
    (*paths)[node] = path;
    for (int child : model.nodes[size_t(node)].children)
        CollectPaths(model, child, path, paths);
}

}  // namespace

// Returns a reference to the stored policy itself, so a later Use shows through it.
const GltfImportPolicy& GltfImportPolicy::Current() {
    return InUse();
}

// Replaces the policy for the imports that follow. ReadBytes works through a reference to the
// stored one, so this must not be called while such an import is running, including from one of
// the policy's own functions.
void GltfImportPolicy::Use(GltfImportPolicy policy) {
    InUse() = std::move(policy);
}

// Reads the whole file in binary mode and passes it to ReadBytes. error is written without a test
// on each failure and must not be null.
std::unique_ptr<GltfModel> GltfModel::ReadFile(const std::string& file, std::string* error,
                                               const GltfImportPolicy* policy) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return *error = file + ": cannot be read", nullptr;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return *error = file + ": cannot be read", nullptr;
    return ReadBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), file,
                     error, policy);
}

// Builds the model in an order the steps depend on: parsing, materials, meshes, nodes with their
// parents, the hierarchy checks, roots, skins, and finally clips, which need node paths. A failure
// at any stage writes *error and returns null, and the half-built model is freed by its
// unique_ptr. The file argument is used only in messages.
std::unique_ptr<GltfModel> GltfModel::ReadBytes(const unsigned char* data, size_t size,
                                                const std::string& file, std::string* error,
                                                const GltfImportPolicy* policy) {
    const GltfImportPolicy& rules = policy ? *policy : GltfImportPolicy::Current();
    // tinygltf takes the size as an unsigned int; a larger one would be cut short by the cast
    // below.
    if (size > std::numeric_limits<unsigned int>::max())
        return *error = file + ": not a readable binary glTF (larger than 4 GB)", nullptr;
    // The JSON chunk follows the 12-byte header and its own 8-byte chunk header; a broken header is
    // left for tinygltf to report.
    if (size >= 20 && std::memcmp(data, "glTF", 4) == 0) {
        uint32_t length = 0;
        std::memcpy(&length, data + 12, 4);
        // The size is known to be at least 20, so the subtraction cannot wrap. A chunk length
        // beyond the data is not scanned. The depth has to be measured before the loader runs,
        // because the recursion it limits happens inside the loader.
        if (length <= size - 20 && JsonDepth(data + 20, length) > kMaxJsonDepth)
            return *error = file + ": its JSON nests deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels",
                   nullptr;
    }
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(NoExternalFiles());
    // Parts are coloured from the materials' extras; the one kind of image read, layer masks,
    // is decoded by the material that names it.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model source;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&source, &err, &warn, data, unsigned(size), "")) {
        // Trims the loader's trailing line breaks, so that the text fits inside the brackets of a
        // one-line message.
        while (!err.empty() && (err.back() == '\n' || err.back() == ' '))
            err.pop_back();
        *error = file + ": not a readable binary glTF" + (err.empty() ? "" : " (" + err + ")");
        return nullptr;
    }
    Reader reader(source, file, rules);
    auto model = std::make_unique<GltfModel>();

    // Each source material adds exactly one entry, so glTF material indices stay valid in the
    // model.
    for (const tinygltf::Material& m : source.materials)
        if (!reader.Material(m, model.get())) return *error = reader.error(), nullptr;
    for (const tinygltf::Mesh& m : source.meshes) {
        // One entry per source mesh, in order, so that node.mesh can be used as an index
        // unchanged.
        model->meshes.emplace_back();
        if (!reader.Mesh(m, &model->meshes.back())) return *error = reader.error(), nullptr;
    }

    // Primitives without a material are drawn plain grey.
    int fallback = -1;
    for (GltfModel::MeshData& mesh : model->meshes)
        for (GltfModel::Primitive& p : mesh.primitives) {
            if (p.material >= 0) continue;
            // Made once, for the first primitive that needs it, and shared by the rest. It goes
            // after the file's own materials, so their indices do not shift, and gets a default
            // PartInfo to keep the two lists level.
            if (fallback < 0) {
                auto grey = std::make_unique<Material>("Lit");
                grey->SetName("glTF default");
                grey->SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1));
                fallback = int(model->materials.size());
                model->materials.push_back(std::move(grey));
                model->parts.push_back({});
            }
            p.material = fallback;
        }

    const int nodeCount = int(source.nodes.size());
    // Holds each node's parent, or -1, and so also shows whether a node has been claimed as a
    // child.
    std::vector<int> parentOf(size_t(nodeCount), -1);
    for (int i = 0; i < nodeCount; ++i) {
        const tinygltf::Node& n = source.nodes[size_t(i)];
        GltfModel::Node node;
        node.name = n.name.empty() ? "Node" + std::to_string(i) : n.name;
        if (!reader.NodeTrs(n, &node)) return *error = reader.error(), nullptr;
        // Only indices that are too high are refused; -1 means the node has no mesh or no skin.
        if (n.mesh >= int(source.meshes.size()) || n.skin >= int(source.skins.size()))
            return *error = file + ": node \"" + node.name + "\" names a missing mesh or skin",
                   nullptr;
        node.mesh = n.mesh;
        // A skin without a mesh is dropped, so a node with a skin is sure to have a mesh. The skin
        // loop below indexes meshes on that promise.
        node.skin = n.mesh >= 0 ? n.skin : -1;
        for (int child : n.children) {
            // The range is tested before parentOf is indexed. Refusing a child that already has a
            // parent keeps the nodes a forest, so each has a single path upwards.
            if (child < 0 || child >= nodeCount || parentOf[size_t(child)] >= 0 || child == i)
                return *error = file + ": node \"" + node.name + "\" has a bad child " +
                                std::to_string(child),
                       nullptr;
            parentOf[size_t(child)] = i;
            node.children.push_back(child);
        }
        model->nodes.push_back(std::move(node));
    }
    // A node that is its own ancestor would send instancing round for ever.
    for (int i = 0; i < nodeCount; ++i) {
        // Climbs from the node through its parents. Without a cycle the climb takes at most
        // nodeCount - 1 steps, so taking more than nodeCount proves one. In larger files the depth
        // limit may end the climb first, which refuses the file just as well.
        int steps = 0;
        for (int p = parentOf[size_t(i)]; p >= 0; p = parentOf[size_t(p)]) {
            if (++steps > nodeCount)
                return *error = file + ": the node hierarchy has a cycle", nullptr;
            if (steps > kMaxNodeDepth)
                return *error = file + ": nodes nest deeper than " + std::to_string(kMaxNodeDepth) +
                                " levels",
                       nullptr;
        }
    }

    // A file that names no default scene uses its first.
    const int sceneIndex = source.defaultScene >= 0 ? source.defaultScene : 0;
    if (sceneIndex < int(source.scenes.size())) {
        for (int root : source.scenes[size_t(sceneIndex)].nodes) {
            // A listed root that has a parent would be reached twice, once as a root and once as a
            // child.
            if (root < 0 || root >= nodeCount || parentOf[size_t(root)] >= 0)
                return *error = file + ": the scene lists a bad root node", nullptr;
            model->roots.push_back(root);
        }
    } else {
        // With no scene at all, each node without a parent becomes a root.
        for (int i = 0; i < nodeCount; ++i)
            if (parentOf[size_t(i)] < 0) model->roots.push_back(i);
    }

    for (const tinygltf::Skin& s : source.skins) {
        GltfModel::Skin skin;
        for (int j : s.joints) {
            if (j < 0 || j >= nodeCount)
                return *error = file + ": skin \"" + s.name + "\" names a missing joint", nullptr;
            skin.joints.push_back(j);
        }
        // A skeleton index outside the nodes is treated as absent, and the root is then worked out
        // from the joints.
        skin.root = s.skeleton >= 0 && s.skeleton < nodeCount ? s.skeleton : -1;
        for (size_t k = 0; skin.root < 0 && k < skin.joints.size(); ++k) {
            const int p = parentOf[size_t(skin.joints[k])];
            // The first joint whose parent is not itself a joint is the top of the skeleton: with
            // joints 5, 6, 7 whose parents are 2, 5, 6, that is 5. A joint with no parent has -1,
            // which is not in the list either, so it qualifies too.
            if (std::find(skin.joints.begin(), skin.joints.end(), p) == skin.joints.end())
                skin.root = skin.joints[k];
        }
        // Identity is glTF's meaning for a skin that gives no inverse bind matrices.
        std::vector<Matrix4x4> bindposes(skin.joints.size(), Matrix4x4::identity());
        if (s.inverseBindMatrices >= 0) {
            std::vector<float> m;
            if (!reader.Floats(s.inverseBindMatrices, 16, &m, "skin \"" + s.name + "\""))
                return *error = reader.error(), nullptr;
            // One matrix of 16 floats per joint, so that bindposes[k] belongs to joints[k].
            if (m.size() != skin.joints.size() * 16)
                return *error = file + ": skin \"" + s.name +
                                "\": inverse bind matrices differ from the joints in count",
                       nullptr;
            for (size_t k = 0; k < skin.joints.size(); ++k)
                bindposes[k] = FlipMatrix(&m[k * 16]);
        }
        // The index is taken before the push, so it is the new skin's place and matches the skin
        // numbers held by the nodes.
        const size_t skinIndex = model->skins.size();
        model->skins.push_back(std::move(skin));
        // Bind poses live on the mesh; every mesh drawn with this skin takes them.
        for (const GltfModel::Node& node : model->nodes) {
            if (node.skin != int(skinIndex)) continue;
            for (GltfModel::Primitive& p : model->meshes[size_t(node.mesh)].primitives) {
                p.mesh->bindposes = bindposes;
                // Joint numbers can be checked only here, where mesh and skin meet. Slots with no
                // weight are passed over, because their index has no effect.
                for (const BoneWeight& w : p.mesh->boneWeights)
                    for (int k = 0; k < 4; ++k)
                        if (w.weight[k] > 0 && size_t(w.boneIndex[k]) >= bindposes.size())
                            return *error = file + ": mesh \"" + p.mesh->name() +
                                            "\" weights a vertex to a missing joint",
                                   nullptr;
            }
        }
    }

    // Only nodes reachable from the roots get a path, and the channel loop uses that to leave out
    // the others.
    std::map<int, std::string> paths;
    for (int root : model->roots)
        CollectPaths(*model, root, "", &paths);
    std::vector<std::unique_ptr<AnimationClip>> clips;
    for (size_t a = 0; a < source.animations.size(); ++a) {
        const tinygltf::Animation& anim = source.animations[a];
        auto clip = std::make_unique<AnimationClip>();
        clip->SetName(anim.name.empty() ? "Animation" + std::to_string(a) : anim.name);
        // The name is set first because the policy decides by it; with no rule, clips loop.
        clip->loop = rules.loops ? rules.loops(clip->name()) : true;
        for (const tinygltf::AnimationChannel& channel : anim.channels) {
            // A channel with no target node has -1, which has no path, so it is skipped in the
            // same way.
            auto it = paths.find(channel.target_node);
            if (it == paths.end()) continue;  // outside the default scene
            if (!reader.Channel(anim, channel, it->second, clip.get()))
                return *error = reader.error(), nullptr;
        }
        clips.push_back(std::move(clip));
    }
    // The clips are handed over for good: whichever side builds the controller has to keep them
    // alive.
    model->controller = rules.buildController ? rules.buildController(std::move(clips))
                                              : ControllerOfClips(std::move(clips));
    return model;
}

// Finds the first node of that name that has a mesh, and describes its first primitive that has a
// material. Nodes without a mesh are passed over even when the name matches. The pointer leads
// into parts and lasts as long as that list is unchanged.
const GltfModel::PartInfo* GltfModel::PartOf(const std::string& nodeName) const {
    for (const Node& node : nodes) {
        if (node.name != nodeName || node.mesh < 0) continue;
        for (const Primitive& p : meshes[size_t(node.mesh)].primitives)
            if (p.material >= 0) return &parts[size_t(p.material)];
    }
    return nullptr;
}

std::unique_ptr<GltfModel> AssetTraits<GltfModel>::Load(const std::string& assetPath,
                                                        std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    // A path that cannot be located gives null with *error left as it was, unlike a file that is
    // found but cannot be read.
    if (file.empty()) return nullptr;
    return GltfModel::ReadFile(file, error);
}

}  // namespace Engine
