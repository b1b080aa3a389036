#pragma once
// CharacterPreview: one character shown on its own, for `brushling --list-characters` and the
// still pictures of `brushling --character NAME --pose N --painted` (the library's icons): the
// character (the prefab "Characters/NAME" when there is one, else its glTF imported directly)
// in its pose, in front of the meadow (the viewer's first background), with a camera that frames it
// whole. Unpainted layers keep their light grey.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"

namespace CharacterPreview {

// The names of the .glb files in the asset folders' Characters/, sorted.
std::vector<std::string> CharacterNames(const Engine::ResourceCache& resources);
bool Exists(const Engine::ResourceCache& resources, const std::string& name);

// The character's objects under `parent`; null with the file and the problem in *error.
Engine::GameObject* InstantiateCharacter(const std::string& name, Engine::Transform* parent,
                                         std::string* error);

// Places `camera` (looking along +Z) so that its vertical field of view, and its width, take in
// the world bounds of every active renderer under `character`, centred.
void FrameWhole(Engine::Camera& camera, const Engine::GameObject& character);

// Builds the preview into the active scene: camera, light, the meadow and the
// character with "PaintPose_ID" set to `pose`. Returns the character; null with *error.
Engine::GameObject* Build(const std::string& name, int pose, std::string* error);

// Fills every colour layer of the character's paintable parts with a cheerful palette colour,
// each part and layer its own, as a child might.
void Paint(Engine::GameObject& character);

// Asks for the preview to replace the first scene once it has loaded (for the executable).
void Request(const std::string& name, int pose, bool painted = false);
// Builds the requested preview, if any: the executable's after-scene-load hook.
void BuildRequested();
// Whether building the requested preview failed (the error is logged).
bool RequestFailed();
// The empty scene the executable loads under a requested preview.
inline constexpr const char* kStageScene = "Prefabs/Backgrounds/Stage/PreviewStage";

}  // namespace CharacterPreview
