#include "painting/PartMarkers.h"
