#pragma once
// CharacterImport: how the painting app imports its characters. A material with colour layers
// (extras "layerCount" above 0) and no shader of its own draws with "Part", which starts with its
// four further layer colours set to the base colour; every clip loops but "Win", which plays
// once; the clips fill the pose controller (BuildPoseController).
#include "platform/anim/GltfImporter.h"

Engine::GltfImportPolicy CharacterImportPolicy();
