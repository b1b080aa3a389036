#pragma once
// AppSingletonAttribute: marks a MonoSingleton type whose instance, when the base creates it,
// survives scene changes and lives for the whole run (see TypeMarks.h for how a type carries
// it). Only MonoSingleton looks at it.
#include "app/TypeMarks.h"

namespace Project::Core {

struct AppSingletonAttribute {};

}  // namespace Project::Core
