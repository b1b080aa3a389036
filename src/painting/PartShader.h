#pragma once
// The "Part" shader of a paintable part: five colour layers ("_Color", "_Color1".."_Color4") and
// "_Saturate". With "_LAYER_MASK" each pixel's layer comes from the texture "_LayerMask" at the
// mesh's texture coordinates (see tools/charactergen/LayerMask.h for what its channels hold);
// without it, from the vertex's layer id. The selected part carries one of
// "_LAYERSELECT_NONE" (layer 0) or "_LAYERSELECT_LAYER1".."_LAYERSELECT_LAYER4": its selected
// layer pulses towards "_BlinkColor" (alpha: strength) and the ripple ring ("_RippleOrigin",
// "_RippleRadiusWidth") runs over it; parts without a keyword show neither. The float
// "_LayerColor" holds the number of the part's last layer, for the viewer; nothing drawn reads it.
// With "_OUTLINE_USE" a second pass draws an inverted hull outline ("_Outline" width,
// "_OutlineColor", noise and fresnel settings).
#include "platform/render/Shader.h"

namespace PartShader {

inline constexpr const char* kName = "Part";
inline constexpr const char* kOutlineKeyword = "_OUTLINE_USE";
inline constexpr const char* kLayerMaskKeyword = "_LAYER_MASK";
inline constexpr const char* kLayerMaskTexture = "_LayerMask";

Engine::Shader::Source Source();

}  // namespace PartShader
