#pragma once
// A generated character: its skeleton, its parts in viewer order, the reference points the
// camera frames each part kind at, and its animation clips.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PartMesh.h"
#include "Skeleton.h"

namespace CharacterGen {

// Part kinds as the viewer numbers them.
enum class Element : int {
    Body = 0,
    Legs = 1,
    Footwear = 3,
    Pantyhose = 4,
    Hair = 5,
    Blouse = 6,
    Shoes = 7,
    Skirt = 8,
    Wings = 9,
    None = 10
};
const char* ElementName(Element e);

struct Part {
    std::string name;
    Element element = Element::None;
    bool paintable = true;  // false: skin, eyes, mouth … drawn in their own colour
    bool ignoreAutoFocus = false;
    glm::vec4 colour{0.75f, 0.75f, 0.75f, 1.0f};
    PartMesh mesh;
};

struct ReferencePoint {
    Element element;
    int bone;
    glm::vec3 offset;  // from the bone's rest head
};

// One sampled pose: a local rotation per bone and the hips' offset from rest.
struct PoseSample {
    std::vector<glm::quat> rotations;
    glm::vec3 hipsOffset{0.0f};
};

struct Clip {
    std::string name;
    std::vector<float> times;
    std::vector<PoseSample> keys;
};

struct Character {
    std::string name;
    Skeleton skeleton;
    std::vector<Part> parts;
    std::vector<ReferencePoint> points;
    std::vector<Clip> clips;
    double height = 1.6;
};

}  // namespace CharacterGen
