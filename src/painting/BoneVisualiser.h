#pragma once
// BoneVisualiser: a marker the authors may leave on a bone; it has no data and does nothing.
#include "platform/core/Behaviour.h"

class BoneVisualiser : public Engine::Behaviour {};
