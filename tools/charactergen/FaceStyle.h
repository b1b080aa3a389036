#pragma once
// What makes one child figure's face its own: the skin's tone, the head's line, the eyes'
// shape, spacing and colour, brows in the colour of the hair, the smile, the ears, a nose and
// freckles. Every face sits on the child figure's head (Rig::kHeadCentre, Rig::kHeadRadii).
#include <glm/glm.hpp>

namespace CharacterGen {

struct FaceStyle {
    glm::vec4 skin{1.0f, 0.82f, 0.70f, 1};
    glm::vec4 eyes{0.16f, 0.1f, 0.12f, 1};  // the whole eye, lashes too
    glm::vec4 brows{0.40f, 0.25f, 0.14f, 1};
    glm::vec4 mouth{0.86f, 0.33f, 0.4f, 1};
    glm::vec4 cheeks{1.0f, 0.6f, 0.62f, 1};

    glm::vec2 eyeRadii{0.043f, 0.058f};
    float eyeSpacing = 0.085f;  // from the middle of the face to each eye's centre
    float eyeHeight = 1.275f;
    float eyeTilt = 0.0f;     // degrees; positive lifts the outer corners
    bool lashes = false;      // three lashes over each eye's outer corner
    bool patchRight = false;  // the right eye sits under a patch the character brings

    float browHeight = 0.075f;  // over the eye's centre
    float browArch = 0.012f;    // the middle's rise over the ends
    float browTilt = 0.0f;      // rise of the outer end over the inner one
    float browWidth = 0.034f;   // half its length
    float browThickness = 0.008f;

    float smileWidth = 0.035f;  // half the mouth's width
    float smileRise = 0.011f;   // how far its corners rise over its middle
    bool grin = false;          // an open smile instead of a line

    // Above 0 the lower face narrows towards a small chin; below 0 the cheeks round out.
    float jaw = 0.0f;
    float earPoint = 0.0f;  // 0 round ears … 1 long pointed ones
    float nose = 0.0f;      // a button nose's radius; 0 for none
    bool freckles = false;  // over the nose and cheeks, in the brows' colour
};

}  // namespace CharacterGen
