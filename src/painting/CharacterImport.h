#pragma once
// CharacterImport: how the painting app imports its characters. A material with colour layers
// (extras "layerCount" above 0) and no shader of its own draws with "Part". A "Part" material
// holds the colours of its part's layers only ("_Color" and, for each further layer n, "_Color"n,
// starting at the base colour) and the float "_LayerColor", the number of its last layer (2 for
// layers 0 to 2). A part whose extras name a layer mask draws its layers from that texture
// ("_LayerMask", with the keyword "_LAYER_MASK"), sent to the GPU as it is imported (so the GL
// context must be current then) and its CPU pixels freed; one without takes them from its vertices.
// Every clip loops but "Win", which plays once; the clips fill the pose controller
// (BuildPoseController).
#include "platform/anim/GltfImporter.h"

Engine::GltfImportPolicy CharacterImportPolicy();
