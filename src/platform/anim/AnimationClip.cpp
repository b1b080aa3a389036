/*
 * Turns named curves into a pose for a hierarchy of objects. Each property name is parsed into a
 * channel and an axis; sampling evaluates the curves at one time and gathers the results in an
 * AnimationPose, and the objects change only when that pose is applied. Names outside the built-in
 * transform groups come from one registry of setters shared by the whole program, so they must be
 * registered before a clip using them is built or loaded.
 */
#include "platform/anim/AnimationClip.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace Engine {

namespace {

enum class Channel { Position, Euler, Quaternion, Scale, Active, Registered, Unknown };

// The axis counts x, y, z, w as 0 to 3 and stays 0 for channels that hold a single value.
struct ChannelOf {
    Channel channel = Channel::Unknown;
    int axis = 0;
};

ChannelOf Parse(const std::string& property) {
    static const std::map<std::string, Channel> groups = {{"localPosition", Channel::Position},
                                                          {"localEulerAngles", Channel::Euler},
                                                          {"localRotation", Channel::Quaternion},
                                                          {"localScale", Channel::Scale}};
    if (property == "activeSelf") return {Channel::Active};
    // Exactly one character may follow the last dot: "localScale.y" splits into the group
    // "localScale" and the axis 'y', which becomes 1.
    const size_t dot = property.rfind('.');
    if (dot != std::string::npos && dot + 2 == property.size()) {
        auto group = groups.find(property.substr(0, dot));
        const char axis = property.back();
        // 'w' comes before 'x' in the alphabet and would give -1, so it is mapped to 3 by hand.
        // Other letters before 'x' stay negative and fail the range test below.
        const int index = axis == 'w' ? 3 : axis - 'x';
        const int axes = group != groups.end() && group->second == Channel::Quaternion ? 4 : 3;
        if (group != groups.end() && index >= 0 && index < axes) return {group->second, index};
    }
    // Reached also by dotted names whose group is not built in, such as
    // "RectTransform.anchoredPosition.x". Built-in names are matched first, so a setter registered
    // under one of them is not used by curves.
    if (AnimationClip::FindProperty(property)) return {Channel::Registered};
    return {};
}

// The map is built on first use, so registering from another file's static initialiser works
// whatever the initialisation order.
std::map<std::string, AnimationClip::PropertySetter>& Registry() {
    static std::map<std::string, AnimationClip::PropertySetter> registry;
    return registry;
}

float& Axis(Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
float& Axis(Quaternion& q, int i) {
    return i == 0 ? q.x : (i == 1 ? q.y : (i == 2 ? q.z : q.w));
}

}  // namespace

void AnimationClip::RegisterProperty(const std::string& name, PropertySetter setter) {
    Registry()[name] = std::move(setter);
}

// The pointer stays valid while other names are added, as map nodes do not move; registering the
// same name again changes the setter it points to.
const AnimationClip::PropertySetter* AnimationClip::FindProperty(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

bool AnimationClip::IsKnownProperty(const std::string& name) {
    return Parse(name).channel != Channel::Unknown;
}

bool AnimationClip::SetCurve(const std::string& path, const std::string& property,
                             AnimationCurve curve) {
    if (!IsKnownProperty(property)) {
        Debug::LogError("AnimationClip \"" + name() + "\": unknown property \"" + property +
                        "\" on \"" + path + "\"");
        return false;
    }
    // The length only grows here: replacing a curve that ends at 2 with one that ends at 1 leaves
    // the clip 2 long.
    if (curve.endTime() > length) length = curve.endTime();
    for (Binding& b : curves)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return true;
        }
    curves.push_back(Binding{path, property, std::move(curve)});
    return true;
}

void AnimationClip::Sample(GameObject* root, float time, AnimationPose& pose) const {
    if (!root) return;
    // Euler angles and quaternions are gathered per object, then turned into one rotation.
    struct Rotation {
        GameObject* object = nullptr;
        std::optional<Vector3> euler;
        std::optional<Quaternion> quaternion;
    };
    std::vector<Rotation> rotations;
    // The returned reference lasts only until the next call, which may grow the vector and move
    // its elements.
    auto rotationOf = [&rotations](GameObject* g) -> Rotation& {
        for (Rotation& r : rotations)
            if (r.object == g) return r;
        Rotation fresh;
        fresh.object = g;
        return rotations.emplace_back(std::move(fresh));
    };
    for (const Binding& b : curves) {
        GameObject* target = root;
        if (!b.path.empty()) {
            Transform* found = root->transform()->Find(b.path);
            if (!found) continue;
            target = found->gameObject();
        }
        const ChannelOf c = Parse(b.property);
        const float value = b.curve.Evaluate(time);
        Transform* t = target->transform();
        switch (c.channel) {
            case Channel::Position: {
                auto& entry = pose.At(target);
                // The first curve on a channel starts from the object's current value, so axes
                // without a curve keep theirs: a y curve at 5 on (1, 2, 3) gives (1, 5, 3). Later
                // curves on the same channel add to that entry.
                if (!entry.position) entry.position = t->localPosition();
                Axis(*entry.position, c.axis) = value;
                break;
            }
            case Channel::Scale: {
                auto& entry = pose.At(target);
                if (!entry.scale) entry.scale = t->localScale();
                Axis(*entry.scale, c.axis) = value;
                break;
            }
            case Channel::Euler: {
                Rotation& r = rotationOf(target);
                if (!r.euler) r.euler = t->localEulerAngles();
                Axis(*r.euler, c.axis) = value;
                break;
            }
            case Channel::Quaternion: {
                Rotation& r = rotationOf(target);
                if (!r.quaternion) r.quaternion = t->localRotation();
                Axis(*r.quaternion, c.axis) = value;
                break;
            }
            case Channel::Active:
                // Exactly 0.5 counts as inactive.
                pose.At(target).active = value > 0.5f;
                break;
            case Channel::Registered:
                // Kept under its name; the setter is looked up when the pose is applied.
                pose.At(target).values[b.property] = value;
                break;
            case Channel::Unknown:
                break;
        }
    }
    // Components interpolated one by one rarely form a unit quaternion, hence the normalising.
    // When an object has both kinds of curve the quaternion wins. Otherwise euler is set, because
    // an entry is created only by one of the two rotation cases.
    for (Rotation& r : rotations)
        pose.At(r.object).rotation =
            r.quaternion ? r.quaternion->normalized() : Quaternion::Euler(*r.euler);
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    AnimationPose pose;
    Sample(root, time, pose);
    pose.Apply();
}

// Failures return null with the reason in *error, except a file that is not located, which leaves
// *error as it was. The unnamed last argument is not written, so a wrong "type" shows only in the
// message.
std::unique_ptr<AnimationClip> AssetTraits<AnimationClip>::Load(const std::string& assetPath,
                                                                std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return *error = file + ": cannot be read", nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    const Json document = Json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return *error = file + ": not valid JSON", nullptr;
    if (document.is_object() && document.contains("type") && document["type"] != "AnimationClip")
        return *error = file + ": holds a " + document["type"].dump() + ", not an AnimationClip",
               nullptr;
    auto clip = std::make_unique<AnimationClip>();
    LoadContext context(file);
    ReadFields(document, *clip, ReadState{context, ""}, {"type"});
    // Curves read from a file do not pass through SetCurve, so their names are checked here; the
    // loop stops at the first bad one.
    for (size_t i = 0; i < clip->curves.size() && context.ok(); ++i)
        if (!AnimationClip::IsKnownProperty(clip->curves[i].property))
            context.Error("curve " + std::to_string(i),
                          "unknown property \"" + clip->curves[i].property + "\"");
    if (context.ok() && document.contains("length") && !(clip->length > 0))
        context.Error("field \"length\"", "must be above 0");
    if (!context.ok()) return *error = context.FirstError(), nullptr;
    // Starting from the default 0, curves ending at 1 and 2.5 give a length of 2.5.
    if (!document.contains("length"))
        for (const auto& b : clip->curves)
            clip->length = std::max(clip->length, b.curve.endTime());
    return clip;
}

}  // namespace Engine
