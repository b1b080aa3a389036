/*
 * Collects the characters in library order and finishes their parts. The Make functions supply
 * geometry and a skeleton; BuildCharacters then checks the layers, bakes or drops the paint data,
 * skins each part to its character's skeleton and checks the result. A broken part stops the build
 * with an exception that names the character and the part.
 */
#include "Characters.h"

#include <stdexcept>

#include "BodyParts.h"
#include "PartChecks.h"
#include "Poses.h"
#include "Skinning.h"

namespace CharacterGen {

const char* ElementName(Element e) {
    switch (e) {
        case Element::Body:
            return "Body";
        case Element::Legs:
            return "Legs";
        case Element::Footwear:
            return "Footwear";
        case Element::Pantyhose:
            return "Pantyhose";
        case Element::Hair:
            return "Hair";
        case Element::Blouse:
            return "Blouse";
        case Element::Shoes:
            return "Shoes";
        case Element::Skirt:
            return "Skirt";
        case Element::Wings:
            return "Wings";
        case Element::None:
            return "None";
    }
    // Reached when the value matches no enumerator, as after a cast from an int.
    return "None";
}

Face MakeFace() {
    // The initialisers follow the order of Face's members, with shine after mouth. Brows stay
    // empty, so a character using this overload must leave them out of its list or the empty-part
    // check throws.
    Face f{MakeFixed("Skin", {1.0f, 0.82f, 0.70f, 1}), MakeFixed("Eyes", {0.16f, 0.1f, 0.12f, 1}),
           MakeFixed("Mouth", {0.86f, 0.33f, 0.4f, 1}), MakeFixed("EyeShine", {1, 1, 1, 1}),
           MakeFixed("Cheeks", {1.0f, 0.6f, 0.62f, 1})};
    AddHeadAndNeck(f.skin.mesh);
    AddFace(f.eyes, f.shine, f.mouth, f.cheeks);
    return f;
}

std::vector<Character> BuildCharacters() {
    std::vector<Character> all = {MakeFairy(), MakePrincess(), MakeDancer(), MakeAstronaut()};
    all.push_back(MakeDinosaur());
    all.push_back(MakeRobot());
    all.push_back(MakePirate());
    all.push_back(MakeKnight());
    for (Character& c : all) {
        for (Part& p : c.parts) {
            if (p.mesh.indices.empty()) throw std::logic_error(c.name + ": empty part " + p.name);
            // Layers must be numbered without gaps. With a LayerCount() of 3 and usedLayers of
            // binary 101, bit 1 is missing and the part is rejected.
            for (int l = 0; l < p.mesh.LayerCount(); ++l)
                if (!(p.mesh.usedLayers & (1u << l)))
                    throw std::logic_error(c.name + ": part " + p.name + " skips a layer");
            if (p.paintable)
                BakeLayerMask(p.mesh);
            else
                p.mesh.patches.clear();  // drawn in its own colour
            SkinPart(p.mesh, c.skeleton);
            CheckPart(c.name, p, c.skeleton.Count());
        }
        if (c.clips.empty()) c.clips = MakeClips(c.skeleton);  // unless its skeleton is its own
    }
    return all;
}

}  // namespace CharacterGen
