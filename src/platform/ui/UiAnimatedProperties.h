#pragma once
// The interface's values that animation clips may drive, so that screens fade and flash by clips:
//   Graphic.color.r|g|b|a     the tint of the first Graphic on the object (Image, RawImage, Text)
//   TextMesh.color.r|g|b|a    the colour of a 3D text
//   CanvasGroup.alpha         the fade of a whole branch
// They are registered with AnimationClip::RegisterProperty by the interface module: animation
// knows nothing of the interface, the interface builds on animation. A curve on an object
// without the component changes nothing.
namespace Engine::UI {

void RegisterAnimatedProperties();

}  // namespace Engine::UI
