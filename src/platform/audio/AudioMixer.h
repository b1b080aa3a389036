#pragma once
// AudioMixer: a tree of groups, each with a level in decibels, and named parameters exposed to
// code, each driving one group's level. Loaded with Resources::Load<AudioMixer>("Sounds/MainMixer")
// from JSON:
//
//   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": 0}],
//    "exposedParameters": [{"name": "MusicVolume", "group": "Music"}]}
//
// A source routed to a group is heard at 10^(dB/20) of each group from it up to the root.
// In scene files a group is "asset:Sounds/MainMixer/Music": the mixer's path, then the group.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodecFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace Engine {

class AudioMixer;

// One group of a mixer, owned by it.
class AudioMixerGroup : public Object {
public:
    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    float volumeDb = 0;
    // The linear gain of this group and its ancestors.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
};

class AudioMixer : public Object {
public:
    // Parses the JSON form; null with `error` set when it is not a valid mixer.
    static std::unique_ptr<AudioMixer> FromJson(const std::string& text, std::string* error);

    // Sets an exposed parameter in decibels; false (and a logged error) for an unknown name.
    bool SetFloat(const std::string& name, float valueDb);
    // Reads an exposed parameter; false for an unknown name.
    bool GetFloat(const std::string& name, float& valueDb) const;

    // The group of that name, or null.
    AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(const std::string& name) const;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

// Decibels to a linear gain.
inline float DecibelsToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

template <>
struct AssetTraits<AudioMixer> {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::unique_ptr<AudioMixer> Load(const std::string& assetPath, std::string* error,
                                            bool* wrongType);
};

// "asset:<mixer path>/<group name>" in scene files.
template <>
struct FieldCodec<Ref<AudioMixerGroup>> {
    static bool Read(const Json& j, Ref<AudioMixerGroup>& v, const ReadState& s);
    static Json Write(const Ref<AudioMixerGroup>& v);
};

}  // namespace Engine
