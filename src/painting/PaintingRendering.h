#pragma once
// RegisterPaintingRendering: what the painting module brings to the engine's drawing and
// importing — the "Part" shader (PartShader.h) and the policy its characters are imported by
// (CharacterImport.h). Call once while registering the app's modules, before the first scene.
void RegisterPaintingRendering();
