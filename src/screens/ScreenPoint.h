#pragma once
// Where an object stands on the screen, and moving an interface object there, in screen pixels
// from the bottom left. An interface object's point is its rectangle's pivot (its world
// position is not used for its place); any other object's is its world position, taken as
// already in screen pixels.
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"

namespace Project::UI {

Engine::Vector2 ScreenPointOf(const Engine::Transform& object);
// Moves `object` so that ScreenPointOf(object) becomes `screen`.
void MoveToScreenPoint(Engine::Transform& object, Engine::Vector2 screen);

}  // namespace Project::UI
