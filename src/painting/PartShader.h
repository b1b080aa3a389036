#pragma once
// The "Part" shader of a paintable part: five colour layers picked by the vertex's layer id
// ("_Color", "_Color1".."_Color4"), the selected layer pulsing towards "_LayerColor" under
// "_LAYERSELECT_LAYER1".."_LAYERSELECT_LAYER4", "_Saturate", the rim, "_BlinkColor" and the
// ripple ring ("_RippleOrigin", "_RippleRadiusWidth"); with "_OUTLINE_USE" a second pass draws an
// inverted hull outline ("_Outline" width, "_OutlineColor", noise and fresnel settings).
#include "platform/render/Shader.h"

namespace PartShader {

inline constexpr const char* kName = "Part";
inline constexpr const char* kOutlineKeyword = "_OUTLINE_USE";

Engine::Shader::Source Source();

}  // namespace PartShader
