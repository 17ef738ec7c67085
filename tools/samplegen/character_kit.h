// The character kit: draws a character type from a small description (body plan, proportions,
// one palette per colour variant, the poses of its own animations) so that a type's sample art is
// a description, not drawing code. The kit's biped has a head, a torso, two arms, two legs and an
// optional weapon, ears and tail, posed by limb angles per Pose. Build-time only.
//
//   const CharacterDescription iruda = irudaDescription();
//   produceDescribedCharacter(root, iruda);   // /chara/iruda.rani and .rbox
#pragma once

#include <string>
#include <vector>

#include "tools/samplegen/character_model.h"

class SampleRoot;

// Palette slots every described palette fills: 0 clear, then these.
enum KitColour : std::uint8_t {
    KitClear,
    KitInk,
    KitSkin,
    KitCloth,
    KitClothShade,
    KitTrim,
    KitWeapon,
    KitEye,
    KitColourCount
};

enum class BodyPlan : std::uint8_t { Biped, HunchedBiped };

// Pixel sizes of the parts.
struct Proportions {
    float headRadius = 9, torsoHeight = 26, torsoWidth = 18, legLength = 26, armLength = 22;
    float limbWidth = 4.5f, weaponLength = 0;  // 0: no weapon
    float earLength = 0, tailLength = 0;       // pointed ears on the head, a tail (0: none)
};

struct CharacterDescription {
    std::string stem;  // "<folder><stem>.rani"
    std::string folder = "/chara/";
    // A hand-posed drawing in place of the kit's biped (null: the biped); it brings its own
    // palette, boxes and sizes, and the description only its animations.
    CharacterArt (*art)() = nullptr;
    BodyPlan plan = BodyPlan::Biped;
    Proportions body;
    std::vector<std::vector<Rgba>> palettes;     // one per colour variant, KitColourCount entries
    std::vector<CharacterAnimation> animations;  // the type's own, beside the common ones
    float bodyHalfWidth = 0.4f, bodyHeight = 1.7f;  // world units
    float reach = 1.4f, attackHeight = 1.0f;
    std::uint8_t attackAttribute = 0;
};

// The animations of a description: a swing, whose striking pose (the second step) carries the
// attack box, and a move without a hit; the input windows (when open) run from permitFrom.
CharacterAnimation kitSwing(std::uint16_t id, std::vector<AnimStep> steps,
                            std::uint16_t permitFrom);
CharacterAnimation kitStill(std::uint16_t id, std::vector<AnimStep> steps, bool permits = true,
                            std::uint16_t permitFrom = 0);
// A strike whose input windows stay shut (the second step carries the attack box), a move with
// neither a hit nor windows, and such a move looping until its action ends it.
CharacterAnimation kitStrike(std::uint16_t id, std::vector<AnimStep> steps, bool loop = false);
CharacterAnimation kitMove(std::uint16_t id, std::vector<AnimStep> steps, bool loop = false);
CharacterAnimation kitLoop(std::uint16_t id, std::vector<AnimStep> steps);
// The recovery after a blow: the follow-through held, then the stance, the windows open from
// permitFrom.
CharacterAnimation kitRecovery(std::uint16_t id, std::uint16_t followThrough = 8,
                               std::uint16_t stand = 8, std::uint16_t permitFrom = 0);

// The art of a description, drawn with its first palette.
CharacterArt kitArt(const CharacterDescription& d);
// One pose of a description in its first palette, on a canvas that holds it (not cut to the
// canvas of its file).
RgbaImage describedPose(const CharacterDescription& d, Pose pose);
// The description of a playable type 2-10 (type 1, the heroine, is drawn by hand: fighterArt).
CharacterDescription playableDescription(int typeId);
// The drawing of a playable type 1-10 in its first colour: the heroine's own for type 1, the
// kit's drawing of the type's description for the others.
CharacterArt playableArt(int typeId);
// The colours the character screens offer a playable type: 0-3 for types 1-4, 0-1 for the others.
int playableColourCount(int typeId);
// The palette a playable type 1-10 shows in one of its colours, on the character screens and in
// the stage alike: the heroine's colour, or the type's description's palette of that colour (its
// palettes repeated when it has fewer than its colours). Its entries recolour the indices of the
// type's drawing in its first colour (playableArt).
std::vector<Rgba> playablePalette(int typeId, int colour);
// The stage files of a playable type 2-10 in its colours 1 and up ("<stem>2P.rani" ..): its
// drawing in its first colour with that colour's palette; each shares the first colour's .rbox,
// the boxes being the same. (The heroine's colours are descriptions of their own.)
void producePlayableColours(SampleRoot& root);
// Writes the .rani (every palette) and .rbox of a described character.
void produceDescribedCharacter(SampleRoot& root, const CharacterDescription& d);
// The characters written under "/chara/" (the fighters, the heroine's other colours, the enemies
// and the townsfolk whose action sets are built), in the order they are written; the stage props
// are propDescriptions().
std::vector<CharacterDescription> describedCharacters();
// A type's second colour set: its poses and boxes in a file pair of its own, named as the first
// with "2P" added, drawn in the description's second palette (the file's first, the first after
// it).
CharacterDescription secondColourSet(CharacterDescription d);

CharacterDescription asobininDescription();
CharacterDescription bominsectDescription();
CharacterDescription butoukaDescription();
CharacterDescription caneDescription();
CharacterDescription daemonDescription();
CharacterDescription dragonDescription();
CharacterDescription ikaDescription();
CharacterDescription ikaNashiDescription();
CharacterDescription gargoyleDescription();
CharacterDescription ghostDescription();
// The stone giant (type 39).
CharacterDescription giantBDescription();
CharacterDescription golemDescription();
CharacterDescription irudaDescription();
CharacterDescription killerbeeDescription();
CharacterDescription koboldDescription();
// The witch (types 12 and 74 share her art).
CharacterDescription littlewitchDescription();
CharacterDescription mandoraDescription();
// The demon lord's two forms (types 16 and 17) and its option ring (type 18).
CharacterDescription maou1Description();
CharacterDescription maou2Description();
CharacterDescription optionringDescription();
CharacterDescription monkDescription();
CharacterDescription nekoDescription();
// The ogre (type 20; its second colour set in a file of its own) and the undead (type 21).
CharacterDescription ogreDescription();
CharacterDescription ogre2PDescription();
CharacterDescription undeadDescription();
CharacterDescription samuraiDescription();
// The skeleton mage (type 46; its second colour set in a file of its own).
CharacterDescription skeletonmagicDescription();
CharacterDescription skeletonmagic2PDescription();
CharacterDescription slimeDescription();
CharacterDescription spiderDescription();
CharacterDescription touzokuDescription();
CharacterDescription soldierBDescription();
CharacterDescription soldierDescription();
CharacterDescription soldierHDescription();
CharacterDescription soldierZakoDescription();
CharacterDescription treeDescription();
CharacterDescription vbatDescription();
CharacterDescription voskDescription();
// The heroine's colour 1-3 ("vosk2P" .. "vosk4P"): her drawing in that colour's palette.
CharacterDescription voskColourDescription(int colour);
CharacterDescription zozokoDescription();
// The foot soldiers (types 30, 35, 36), the oak (25) and the bandit henchmen (37, 38).
CharacterDescription footSoldierDescription();
CharacterDescription oSoldierDescription();
CharacterDescription sSoldierDescription();
CharacterDescription oakDescription();
CharacterDescription touzokuzako1Description();
CharacterDescription touzokuzako2Description();
// The trolls (types 23 and 24), the skeleton (45, its second colour set a pair of its own) and
// the zombie (47).
CharacterDescription trollDescription();
CharacterDescription trollsmallDescription();
CharacterDescription skeletonDescription();
CharacterDescription skeleton2PDescription();
CharacterDescription zombiDescription();
// The knight family: types 9, 10, 11 and 50.
CharacterDescription dknightDescription();
CharacterDescription dknight2Description();
CharacterDescription guardianDescription();
CharacterDescription kingDescription();
// The townsfolk (townsfolk_descriptions.cpp).
CharacterDescription boyDescription();
CharacterDescription girlADescription();
CharacterDescription girlBDescription();
CharacterDescription seinenDescription();
CharacterDescription seinenBDescription();
CharacterDescription chuunenDescription();
CharacterDescription musumeDescription();
CharacterDescription obasanDescription();
CharacterDescription jiiDescription();
CharacterDescription baaDescription();
// The stage props (prop_descriptions.cpp), in type-id order, under "/chara_bg/" but the mist.
std::vector<CharacterDescription> propDescriptions();

// Hand-posed drawings that descriptions name.
CharacterArt ikaArt();
CharacterArt spiderArt();
CharacterArt vbatArt();
CharacterArt ikaNashiArt();
