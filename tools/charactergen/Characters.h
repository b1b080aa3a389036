#pragma once
// The character library: every character the build generates, fully skinned and animated.
#include <vector>

#include "Character.h"

namespace CharacterGen {

Character MakeFairy();
Character MakePrincess();
Character MakeDancer();
Character MakeAstronaut();
Character MakeDinosaur();
Character MakeRobot();

// All characters in library order, skinned, with their clips.
std::vector<Character> BuildCharacters();

// Shared start of every part list: skin, eyes, mouth (indices 0–2); the face extras follow
// the paintable parts.
struct Face {
    Part skin, eyes, mouth, shine, cheeks;
};
Face MakeFace();

}  // namespace CharacterGen
