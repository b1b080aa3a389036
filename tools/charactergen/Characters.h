#pragma once
// The character library: every character the build generates, fully skinned and animated.
#include <vector>

#include "Character.h"
#include "FaceStyle.h"

namespace CharacterGen {

Character MakeFairy();
Character MakePrincess();
Character MakeDancer();
Character MakeAstronaut();
Character MakeDinosaur();
Character MakeRobot();
Character MakePirate();
Character MakeKnight();

// All characters in library order, skinned, with their clips.
std::vector<Character> BuildCharacters();

// Shared start of every part list: skin, eyes, mouth (indices 0–2); the face extras follow
// the paintable parts.
struct Face {
    Part skin, eyes, mouth, shine, cheeks;
    Part brows = {};  // brows and freckles in the hair's colour; empty from MakeFace()
};
Face MakeFace();
// A face of its own on the child figure's head (Faces.cpp).
Face MakeFace(const FaceStyle& style);

}  // namespace CharacterGen
