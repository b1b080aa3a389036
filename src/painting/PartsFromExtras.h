#pragma once
// Gives the parts of a glTF imported without a prefab the components a prefab would add, as its
// materials' extras say: ElementType (from "element"), UnSelectRender ("unselect") and
// IgnoreAutoFocus ("ignoreAutoFocus"). Components already there are kept.
#include "platform/anim/GltfImporter.h"
#include "platform/core/GameObject.h"

void AddPartsFromExtras(const Engine::GltfModel& model, Engine::GameObject& imported);
