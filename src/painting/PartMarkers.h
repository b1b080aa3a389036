#pragma once
// Markers the authors put on part objects. UnSelectRender: never selectable or paintable (no
// collider, counts as painted, keeps its own colours). IgnoreAutoFocus: left out of the
// whole-character framing and of the camera height limits.
#include "platform/core/Behaviour.h"

class UnSelectRender : public Engine::Behaviour {};

class IgnoreAutoFocus : public Engine::Behaviour {};
