/*
 * Builds mixer trees from JSON, turns their levels into gains and converts group references to and
 * from scene files. FromJson creates the groups, then links parents, then binds exposed
 * parameters, so a group may name a parent listed after it. SetFloat and GetFloat go through a
 * parameter to its group's volumeDb, which EffectiveGain reads afresh on each call. Links between
 * groups and from parameters are plain pointers that hold only while the owning mixer lives.
 */
#include "platform/audio/AudioMixer.h"

#include <fstream>
#include <sstream>

#include "platform/core/Reflection.h"

namespace Engine {

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    // Multiplying gains adds decibels: a group at -6 under a parent at -14 gives 10^(-20/20), or
    // 0.1. The walk ends at the root because FromJson refuses cycles.
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        gain *= DecibelsToGain(g->volumeDb);
    return gain;
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(const std::string& text, std::string* error) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return *error = "not a JSON object", nullptr;
    const auto groups = root.find("groups");
    if (groups == root.end() || !groups->is_array() || groups->empty())
        return *error = "\"groups\" must be a non-empty list", nullptr;
    auto mixer = std::make_unique<AudioMixer>();
    // Entry i belongs to groups_[i], so both lists must grow together.
    std::vector<std::string> parents;
    for (const Json& g : *groups) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
            return *error = "every group needs a \"name\"", nullptr;
        const std::string name = g["name"].get<std::string>();
        // Names are the only key for parents, parameters and scene references, and FindGroup would
        // never reach a second group of the same name.
        if (mixer->FindGroup(name))
            return *error = "two groups are named \"" + name + "\"", nullptr;
        auto group = std::make_unique<AudioMixerGroup>();
        group->SetName(name);
        // The mixer lives on the heap, so this address stays good when the unique_ptr is returned.
        group->mixer_ = mixer.get();
        if (g.contains("volume")) {
            if (!g["volume"].is_number())
                return *error = "group \"" + name + "\": \"volume\" must be a number", nullptr;
            group->volumeDb = g["volume"].get<float>();
        }
        // A missing parent is kept as an empty string, which makes the group a root.
        parents.push_back(g.value("parent", std::string()));
        mixer->groups_.push_back(std::move(group));
    }
    for (size_t i = 0; i < parents.size(); ++i) {
        if (parents[i].empty()) continue;
        AudioMixerGroup* parent = mixer->FindGroup(parents[i]);
        if (!parent)
            return *error = "group \"" + mixer->groups_[i]->name() + "\": no parent group \"" +
                            parents[i] + "\"",
                   nullptr;
        // Climbs the links made so far, so a cycle is caught when its last link is tried. If A
        // names B and B names A, A is linked first; B's turn then climbs from A to B and fails. A
        // group naming itself fails on the first step.
        for (AudioMixerGroup* up = parent; up; up = up->parent_)
            if (up == mixer->groups_[i].get())
                return *error = "group \"" + parents[i] + "\" is its own ancestor", nullptr;
        mixer->groups_[i]->parent_ = parent;
    }
    if (const auto params = root.find("exposedParameters"); params != root.end()) {
        if (!params->is_array()) return *error = "\"exposedParameters\" must be a list", nullptr;
        for (const Json& p : *params) {
            // The null default makes a missing key fail the same test as one of the wrong type.
            if (!p.is_object() || !p.value("name", Json()).is_string() ||
                !p.value("group", Json()).is_string())
                return *error = "every exposed parameter needs a \"name\" and a \"group\"", nullptr;
            const std::string name = p["name"].get<std::string>();
            AudioMixerGroup* group = mixer->FindGroup(p["group"].get<std::string>());
            if (!group)
                return *error = "parameter \"" + name + "\": no group \"" +
                                p["group"].get<std::string>() + "\"",
                       nullptr;
            mixer->parameters_.push_back({name, group});
        }
    }
    return mixer;
}

// Returns the first match; the pointer goes into parameters_, which is not changed after loading.
const AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float valueDb) {
    const Parameter* p = FindParameter(name);
    if (!p) {
        Debug::LogError("AudioMixer " + this->name() + ": no exposed parameter \"" + name + "\"");
        return false;
    }
    p->group->volumeDb = valueDb;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& valueDb) const {
    const Parameter* p = FindParameter(name);
    // valueDb keeps the caller's value when the name is unknown.
    if (!p) return false;
    valueDb = p->group->volumeDb;
    return true;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

std::unique_ptr<AudioMixer> AssetTraits<AudioMixer>::Load(const std::string& assetPath,
                                                          std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    // No file found leaves *error untouched, unlike a file that is found but cannot be used.
    if (file.empty()) return nullptr;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened, before its empty text reaches the parser.
    if (!in) return *error = file + ": cannot be read", nullptr;
    std::string reason;
    auto mixer = AudioMixer::FromJson(text.str(), &reason);
    if (!mixer) return *error = file + ": not a valid audio mixer: " + reason, nullptr;
    return mixer;
}

bool FieldCodec<Ref<AudioMixerGroup>>::Read(const Json& j, Ref<AudioMixerGroup>& v,
                                            const ReadState& s) {
    // A null clears the reference and counts as success.
    if (j.is_null()) return v = nullptr, true;
    const std::string text = j.is_string() ? j.get<std::string>() : std::string();
    const size_t slash = text.rfind('/');
    // The last slash divides mixer from group, since mixer paths contain slashes themselves. In
    // "asset:Sounds/MainMixer/Music" it is at index 22, so the 16 characters from index 6 are the
    // path and "Music" is the group.
    if (text.rfind("asset:", 0) != 0 || slash == std::string::npos || slash < 6)
        return s.Error("a mixer group is \"asset:<mixer>/<group>\", not " + j.dump()), false;
    const std::string mixerPath = text.substr(6, slash - 6);
    AudioMixer* mixer = Resources::Load<AudioMixer>(mixerPath);
    if (!mixer) return s.Error("missing asset \"" + mixerPath + "\""), false;
    AudioMixerGroup* group = mixer->FindGroup(text.substr(slash + 1));
    if (!group)
        return s.Error("mixer \"" + mixerPath + "\" has no group \"" + text.substr(slash + 1) +
                       "\""),
               false;
    v = Ref<AudioMixerGroup>(group);
    return true;
}

Json FieldCodec<Ref<AudioMixerGroup>>::Write(const Ref<AudioMixerGroup>& v) {
    if (!v) return nullptr;
    const std::string path = Resources::PathOf(v->audioMixer());
    // A mixer without an asset path cannot be named in a scene file, so its groups are written as
    // null.
    return path.empty() ? Json(nullptr) : Json("asset:" + path + "/" + v->name());
}

}  // namespace Engine
