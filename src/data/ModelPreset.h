#pragma once
// ModelPreset: one character as the library offers it — icon, photo frame, the character's
// template (a prefab whose root object's name is the character's name), the pose it is shown
// in and its music. Two presets may share a template with different poses: one model in the
// scene, two stored paintings.
//
//   {"type": "ModelPreset", "Name": "Fairy", "Sprite": "asset:Icons/Fairy",
//    "CharacterModel": "asset:Characters/Fairy", "Pose": 2, "MusicClips": ["asset:Music/A"]}
#include <string>
#include <vector>

#include "data/PoseType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace Project::Core {

class ModelPreset : public Engine::ScriptableObject {
public:
    std::string Name;
    std::string Description;
    std::string Id;
    Engine::Ref<Engine::Sprite> Sprite;      // icon in the model selection menu
    Engine::Ref<Engine::Sprite> PhotoFrame;  // shown on the painting screen
    Engine::Ref<Engine::Prefab> ItemPrefab;
    Engine::Ref<Engine::Prefab> CharacterModel;
    PoseType Pose = PoseType::Pose1;
    std::vector<Engine::Ref<Engine::AudioClip>> MusicClips;  // the playlist while shown

    template <class V>
    void Reflect(V& v) {
        v.Field("Name", Name);
        v.Field("Description", Description);
        v.Field("Id", Id);
        v.Field("Sprite", Sprite);
        v.Field("PhotoFrame", PhotoFrame);
        v.Field("ItemPrefab", ItemPrefab);
        v.Field("CharacterModel", CharacterModel);
        v.Field("Pose", Pose);
        v.Field("MusicClips", MusicClips);
    }

    // The name of the template's root object; "" without a template.
    std::string CharacterName() const;
    // Where this character's painting is stored: CharacterName() then the pose, "FairyPose2".
    std::string StoredColorsKey() const { return CharacterName() + PoseTypeName(Pose); }
};

}  // namespace Project::Core
