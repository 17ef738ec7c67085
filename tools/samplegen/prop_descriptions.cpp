// The stage props' sample animations: each prop stands in animation 10, breaks in animation 20
// (cracked, then lying in pieces) and idles in 110 (the fires flicker there); the rest are the
// common animations, drawn as the object shaken or whole. One palette each.
#include <algorithm>

#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/prop_art.h"

namespace {

using P = Pose;

template <PropShape S>
CharacterArt artOf() {
    return propArt(S);
}

struct PropFile {
    const char* folder;
    const char* stem;
    CharacterArt (*art)();
};

// One file per animation file the prop types name (types 75 and 78 share the light's).
constexpr PropFile kFiles[] = {
    {"/chara_bg/", "taru", artOf<PropShape::Barrel>},
    {"/chara_bg/", "saku", artOf<PropShape::Fence>},
    {"/chara_bg/", "hako", artOf<PropShape::Box>},
    {"/chara_bg/", "ki", artOf<PropShape::Tree>},
    {"/chara_bg/", "take", artOf<PropShape::Bamboo>},
    {"/chara_bg/", "kinoko", artOf<PropShape::Mushroom>},
    {"/chara_bg/", "iwa", artOf<PropShape::Rock>},
    {"/chara_bg/", "hono_s", artOf<PropShape::SmallFire>},
    {"/chara_bg/", "hono_s2", artOf<PropShape::SmallFire2>},
    {"/chara_bg/", "hono_d", artOf<PropShape::BigFire>},
    {"/chara/", "nazo", artOf<PropShape::Mist>},
    {"/chara_bg/", "i_stone", artOf<PropShape::Stone>},
    {"/chara_bg/", "shining", artOf<PropShape::Light>},
    {"/chara_bg/", "codeSet", artOf<PropShape::CodeSet>},
    {"/chara_bg/", "codein", artOf<PropShape::CodeIn>},
};

std::vector<CharacterAnimation> propAnimations() {
    CharacterAnimation stand{10, {{P::Stand, 30}}, true};
    CharacterAnimation breaks{20, {{P::Kneel, 8}, {P::LieDown, 56}}};
    CharacterAnimation idle{110, {{P::Stand, 6}, {P::Breathe, 6}}, true};
    idle.permits = true;
    return {stand, breaks, idle};
}

}  // namespace

std::vector<CharacterDescription> propDescriptions() {
    std::vector<CharacterDescription> out;
    for (const PropFile& f : kFiles) {
        CharacterDescription d;
        d.folder = f.folder;
        d.stem = f.stem;
        d.art = f.art;
        d.animations = propAnimations();
        out.push_back(std::move(d));
    }
    return out;
}
