/*
 * Converts a Character into a glTF model and saves it as one binary file. Builder appends vertex
 * data, matrices, key times and PNG masks to a single buffer and returns the index of what it
 * added. ToGltf relies on a fixed node order: the root is node 0, the bones follow from node 1,
 * then come parts and reference points. Skin, meshes and animations refer to one another by these
 * indices, so things must be added before they are referred to. The defines come before the
 * include because tinygltf reads them while its header is compiled.
 */
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include "GlbWriter.h"

#include <cstring>
#include <stdexcept>

namespace CharacterGen {

namespace {
// Collects the model while its buffer grows. Everything goes into buffer 0, and views, accessors
// and textures are numbered in the order they are added.
struct Builder {
    tinygltf::Model model;
    // buffers must already hold one entry, which ToGltf sees to before its first call.
    std::vector<unsigned char>& data() { return model.buffers[0].data; }

    // Copies the items' raw bytes into the buffer and describes them with a new view and accessor.
    // A target of 0 is for data that is neither vertices nor indices, such as matrices and key
    // times.
    template <class T>
    int Accessor(const std::vector<T>& items, int componentType, int type, int target,
                 std::vector<double> mn = {}, std::vector<double> mx = {}) {
        auto& bytes = data();
        // Starts every view on a multiple of 4, as glTF needs for floats. After three 16-bit
        // indices, 6 bytes, two zeros are added and the next view starts at 8.
        while (bytes.size() % 4)
            bytes.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = items.size() * sizeof(T);
        view.target = target;
        const auto* raw = reinterpret_cast<const unsigned char*>(items.data());
        bytes.insert(bytes.end(), raw, raw + view.byteLength);
        model.bufferViews.push_back(view);
        tinygltf::Accessor acc;
        acc.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
        acc.componentType = componentType;
        acc.type = type;
        // Right when one item is one element. Callers that pass loose floats for vectors or
        // matrices must correct the count afterwards: 30 floats of positions are 10 elements, not
        // 30.
        acc.count = items.size();
        acc.minValues = std::move(mn);
        acc.maxValues = std::move(mx);
        model.accessors.push_back(acc);
        return static_cast<int>(model.accessors.size()) - 1;
    }

    // An image held in the buffer, sampled bilinearly and clamped; returns its texture.
    int Texture(const std::vector<unsigned char>& png, const std::string& name) {
        auto& bytes = data();
        while (bytes.size() % 4)
            bytes.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = png.size();
        // The PNG goes in as it is, still compressed; the image finds it through its buffer view
        // and MIME type, without a file name.
        bytes.insert(bytes.end(), png.begin(), png.end());
        model.bufferViews.push_back(view);
        tinygltf::Image image;
        image.name = name;
        image.mimeType = "image/png";
        image.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
        model.images.push_back(image);
        // One sampler serves all textures, so it is made with the first and later textures reuse
        // index 0.
        if (model.samplers.empty()) {
            tinygltf::Sampler s;
            s.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
            s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
            s.wrapS = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
            s.wrapT = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
            model.samplers.push_back(s);
        }
        tinygltf::Texture texture;
        texture.name = name;
        texture.source = static_cast<int>(model.images.size()) - 1;
        texture.sampler = 0;
        model.textures.push_back(texture);
        return static_cast<int>(model.textures.size()) - 1;
    }
};

// `mask`: the part's layer mask texture, or -1.
tinygltf::Value Extras(const Part& p, int mask) {
    tinygltf::Value::Object o;
    // A part without a mask gets no layerMask entry at all, instead of an index of -1.
    if (mask >= 0) {
        tinygltf::Value::Object info;  // shaped like a glTF texture reference
        info["index"] = tinygltf::Value(mask);
        info["texCoord"] = tinygltf::Value(0);
        o["layerMask"] = tinygltf::Value(info);
    }
    o["shader"] = tinygltf::Value(std::string(p.paintable ? "Part" : "Lit"));
    o["layerCount"] = tinygltf::Value(p.mesh.LayerCount());
    o["element"] = tinygltf::Value(static_cast<int>(p.element));
    o["unselect"] = tinygltf::Value(!p.paintable);
    o["ignoreAutoFocus"] = tinygltf::Value(p.ignoreAutoFocus);
    return tinygltf::Value(o);
}
}  // namespace

tinygltf::Model ToGltf(const Character& ch) {
    Builder b;
    b.model.asset.version = "2.0";
    b.model.asset.generator = "brushling charactergen";
    b.model.buffers.resize(1);
    const int boneCount = ch.skeleton.Count();
    // Node 0 is the root, so bone i is node firstBone + i. The loops for joints, reference points
    // and animation channels count on this.
    const int firstBone = 1;

    tinygltf::Node root;
    root.name = ch.name;
    // Only the first bone is attached to the root here, so bone 0 has to be the top of the
    // skeleton.
    root.children.push_back(firstBone);
    b.model.nodes.push_back(root);
    for (int i = 0; i < boneCount; ++i) {
        tinygltf::Node n;
        n.name = ch.skeleton.bones[i].name;
        glm::vec3 t = ch.skeleton.LocalOffset(i);
        n.translation = {t.x, t.y, t.z};
        b.model.nodes.push_back(n);
    }
    // Children are linked in a second pass, when the nodes of all bones exist. A negative parent
    // marks a bone without one.
    for (int i = 0; i < boneCount; ++i)
        if (int parent = ch.skeleton.bones[i].parent; parent >= 0)
            b.model.nodes[firstBone + parent].children.push_back(firstBone + i);

    tinygltf::Skin skin;
    skin.name = ch.name + "Skin";
    skin.skeleton = firstBone;
    std::vector<float> ibm;
    for (int i = 0; i < boneCount; ++i) {
        skin.joints.push_back(firstBone + i);
        glm::vec3 h = ch.skeleton.bones[i].head;
        // The bones have no rotation at rest, so the inverse bind matrix is just a move by minus
        // the head's position. glTF stores matrices by column, which puts the move in the last
        // four numbers: a head at (0, 1, 0) gives 0, -1, 0, 1.
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -h.x, -h.y, -h.z, 1};
        ibm.insert(ibm.end(), m, m + 16);
    }
    skin.inverseBindMatrices =
        b.Accessor(ibm, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
    // ibm holds 16 floats per bone, but the accessor has to count matrices.
    b.model.accessors.back().count = boneCount;
    b.model.skins.push_back(skin);

    for (const Part& p : ch.parts) {
        const PartMesh& m = p.mesh;
        // Starts inside out, so the first vertex replaces both bounds. glTF requires them for
        // positions.
        std::vector<double> mn(3, 1e30), mx(3, -1e30);
        const bool masked = !m.mask.Empty();
        std::vector<float> pos, nor, uv;
        std::vector<std::uint16_t> joints;
        std::vector<float> weights;
        for (size_t v = 0; v < m.positions.size(); ++v) {
            for (int k = 0; k < 3; ++k) {
                pos.push_back(m.positions[v][k]);
                nor.push_back(m.normals[v][k]);
                mn[k] = std::min(mn[k], double(m.positions[v][k]));
                mx[k] = std::max(mx[k], double(m.positions[v][k]));
            }
            // Texture coordinates are read and written only for a part with a mask.
            if (masked) uv.insert(uv.end(), {m.uvs[v].x, m.uvs[v].y});
            for (int k = 0; k < 4; ++k) {
                // These numbers index the skin's joint list, not the nodes. They can be used
                // unchanged because the joints were added in bone order.
                joints.push_back(m.joints[v][k]);
                weights.push_back(m.weights[v][k]);
            }
        }
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.attributes["POSITION"] =
            b.Accessor(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                       TINYGLTF_TARGET_ARRAY_BUFFER, mn, mx);
        prim.attributes["NORMAL"] = b.Accessor(nor, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                               TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["JOINTS_0"] = b.Accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                 TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["WEIGHTS_0"] = b.Accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                  TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (masked)
            prim.attributes["TEXCOORD_0"] =
                b.Accessor(uv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2,
                           TINYGLTF_TARGET_ARRAY_BUFFER);
        // Counts are per element, not per component.
        for (const auto& [name, accessor] : prim.attributes)
            b.model.accessors[accessor].count = m.positions.size();
        if (m.positions.size() <= 65536) {
            const std::vector<std::uint16_t> narrow(m.indices.begin(), m.indices.end());
            prim.indices = b.Accessor(narrow, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                      TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        } else {
            prim.indices = b.Accessor(m.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                      TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        }
        int mask = -1;
        if (masked) {
            const std::vector<unsigned char> png = m.mask.EncodePng();
            // An empty result means the encoding failed. Stopping here keeps a part from being
            // written without the mask its layers depend on.
            if (png.empty())
                throw std::runtime_error(ch.name + ": cannot encode the mask of " + p.name);
            mask = b.Texture(png, p.name + "LayerMask");
        }

        // Each part gets its own material, mesh and node, so its colour and extras belong to it
        // alone.
        tinygltf::Material mat;
        mat.name = p.name;
        mat.pbrMetallicRoughness.baseColorFactor = {p.colour.r, p.colour.g, p.colour.b, p.colour.a};
        mat.pbrMetallicRoughness.metallicFactor = 0.0;
        mat.pbrMetallicRoughness.roughnessFactor = 0.8;
        mat.extras = Extras(p, mask);
        b.model.materials.push_back(mat);
        prim.material = static_cast<int>(b.model.materials.size()) - 1;

        tinygltf::Mesh mesh;
        mesh.name = p.name;
        mesh.primitives.push_back(prim);
        b.model.meshes.push_back(mesh);

        tinygltf::Node node;
        node.name = p.name;
        node.mesh = static_cast<int>(b.model.meshes.size()) - 1;
        // All parts share the one skin made above, at index 0.
        node.skin = 0;
        b.model.nodes.push_back(node);
        b.model.nodes[0].children.push_back(static_cast<int>(b.model.nodes.size()) - 1);
    }

    for (const ReferencePoint& rp : ch.points) {
        tinygltf::Node n;
        n.name = std::string("Point_") + ElementName(rp.element);
        n.translation = {rp.offset.x, rp.offset.y, rp.offset.z};
        b.model.nodes.push_back(n);
        // As a child of its bone, the point follows that bone in an animation, and its offset is
        // measured from there.
        b.model.nodes[firstBone + rp.bone].children.push_back(
            static_cast<int>(b.model.nodes.size()) - 1);
    }

    for (const Clip& clip : ch.clips) {
        tinygltf::Animation anim;
        anim.name = clip.name;
        // All channels of a clip share these key times. The clip must have at least one, since
        // front() and back() are taken without a check.
        int input = b.Accessor(clip.times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0,
                               {clip.times.front()}, {clip.times.back()});
        // Adds one animated property of a node: a sampler that pairs the shared times with new
        // values, and a channel that points it at the node.
        auto channel = [&](int node, const char* path, const std::vector<float>& values) {
            tinygltf::AnimationSampler s;
            s.input = input;
            s.interpolation = "LINEAR";
            s.output = b.Accessor(
                values, TINYGLTF_COMPONENT_TYPE_FLOAT,
                std::strcmp(path, "rotation") == 0 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, 0);
            // values holds loose floats, so the count is set to the number of times. This needs
            // one key per time: 50 times go with 200 floats for a rotation or 150 for a
            // translation.
            b.model.accessors.back().count = clip.times.size();
            anim.samplers.push_back(s);
            tinygltf::AnimationChannel c;
            c.sampler = static_cast<int>(anim.samplers.size()) - 1;
            c.target_node = node;
            c.target_path = path;
            anim.channels.push_back(c);
        };
        // Every bone gets a rotation channel, even one that stays still, so a clip sets the whole
        // skeleton's rotations.
        for (int bone = 0; bone < boneCount; ++bone) {
            std::vector<float> q;
            for (const PoseSample& k : clip.keys) {
                glm::quat r = k.rotations[bone];
                // glTF wants x, y, z, w, whereas glm's quaternion constructor takes w first.
                q.insert(q.end(), {r.x, r.y, r.z, r.w});
            }
            channel(firstBone + bone, "rotation", q);
        }
        std::vector<float> t;
        glm::vec3 rest = ch.skeleton.LocalOffset(Hips);
        for (const PoseSample& k : clip.keys) {
            // An animated translation replaces the node's own instead of adding to it, so the rest
            // offset has to be included; without it the body would drop to its parent's origin. A
            // rest height of 0.6 and an offset of 0.24 give 0.84.
            glm::vec3 p = rest + k.hipsOffset;
            t.insert(t.end(), {p.x, p.y, p.z});
        }
        // The same Hips index is used for every character, so each skeleton must keep the bone
        // that carries the body there.
        channel(firstBone + Hips, "translation", t);
        b.model.animations.push_back(anim);
    }

    tinygltf::Scene scene;
    scene.name = ch.name;
    scene.nodes = {0};
    b.model.scenes.push_back(scene);
    b.model.defaultScene = 0;
    // b.model is a member, not a local variable, so without std::move the return would copy the
    // model with its whole buffer.
    return std::move(b.model);
}

void WriteGlb(const Character& character, const std::filesystem::path& file) {
    tinygltf::Model model = ToGltf(character);
    tinygltf::TinyGLTF gltf;
    // The flags leave images unembedded, since they already lie in the buffer, embed the buffer,
    // skip pretty printing and choose the binary format. A false result becomes an exception,
    // which RunGenerator reports.
    if (!gltf.WriteGltfSceneToFile(&model, file.string(), false, true, false, true))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace CharacterGen
