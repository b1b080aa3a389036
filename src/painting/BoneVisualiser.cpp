#include "painting/BoneVisualiser.h"
