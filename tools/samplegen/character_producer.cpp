// The sample characters: the types described to the character kit, each under "/chara/<stem>" (the
// fighters, enemies and townsfolk whose action sets are built, in type-id order), then the stage
// props, most under "/chara_bg/<stem>". Each drawn pose is one palette image of the canvas size,
// shown through one part, the box of what it draws; the .rani animation table is indexed by
// animation id and the .rbox gives every animation its boxes.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>

#include "tools/content/rani_writer.h"
#include "tools/content/rbox_writer.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/character_model.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace {

// The common animations with a type's own (ids ascending; a type's animation replaces a common
// one of its id).
std::vector<CharacterAnimation> animationsWith(const std::vector<CharacterAnimation>& own) {
    std::map<std::uint16_t, CharacterAnimation> byId;
    for (const CharacterAnimation& a : commonCharacterAnimations()) byId.insert_or_assign(a.id, a);
    for (const CharacterAnimation& a : own) byId.insert_or_assign(a.id, a);
    std::vector<CharacterAnimation> out;
    for (auto& [id, a] : byId) out.push_back(a);
    return out;
}

// The part of a pose's image (palette indices, entry 0 clear) that shows: the box of its drawn
// pixels with one clear pixel around it, inside the canvas. The clear pixel keeps a filtered edge
// as it was; the clear canvas around the pose is neither in the quad nor rasterised. A pose that
// draws nothing keeps the whole canvas.
RaniPartSpec shownPart(const std::vector<std::uint8_t>& indices, const CharacterArt& art) {
    const int width = art.canvasWidth, height = art.canvasHeight;
    PixelBox drawn;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (indices[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0) drawn.add(x, y);
    if (drawn.empty()) drawn = {0, 0, width - 1, height - 1};
    const int x0 = std::max(drawn.x0 - 1, 0), y0 = std::max(drawn.y0 - 1, 0);
    const int x1 = std::min(drawn.x1 + 1, width - 1), y1 = std::min(drawn.y1 + 1, height - 1);
    return {.sourceX = std::uint16_t(x0),
            .sourceY = std::uint16_t(y0),
            .offsetX = std::int16_t(x0 - art.originX),
            .offsetY = std::int16_t(y0 - art.originY),
            .width = std::uint16_t(x1 - x0 + 1),
            .height = std::uint16_t(y1 - y0 + 1)};
}

std::vector<std::uint8_t> raniOf(const CharacterArt& art,
                                 const std::map<Pose, std::uint16_t>& frameOf,
                                 const std::vector<CharacterAnimation>& animations,
                                 const std::vector<std::vector<Rgba>>& palettes) {
    RaniSpec spec;
    spec.width = std::uint16_t(art.canvasWidth);
    spec.height = std::uint16_t(art.canvasHeight);
    for (const std::vector<Rgba>& palette : palettes) {
        std::vector<std::array<std::uint8_t, 4>> colours;
        for (const Rgba& c : palette) colours.push_back({c.r, c.g, c.b, c.a});
        spec.palettes.push_back(raniPalette16(colours));
    }
    // Poses drawn alike (a prop's, mostly) share one image and its part.
    std::map<std::vector<std::uint8_t>, std::uint16_t> drawn;
    for (const auto& [pose, frame] : frameOf) {
        RgbaImage image(art.canvasWidth, art.canvasHeight);
        art.draw(image, pose);
        std::vector<std::uint8_t> pixels = paletteIndices(image, art.palette);
        const auto [at, fresh] =
            drawn.emplace(std::move(pixels), std::uint16_t(spec.images.size()));
        if (fresh) {
            spec.images.push_back({120, spec.width, spec.height, at->first});
            spec.parts.push_back(shownPart(at->first, art));
        }
        spec.frames.push_back({at->second, 1, 1, {at->second}});
    }
    spec.animations.resize(animations.back().id + 1u);
    for (const CharacterAnimation& a : animations) {
        RaniAnimationSpec& out = spec.animations[a.id];
        out.flags = a.loop ? 1 : 0;
        for (const AnimStep& step : a.steps)
            out.frameIds.insert(out.frameIds.end(), step.frames, frameOf.at(step.pose));
    }
    return writeRani(spec);
}

// The attack record: slash or blow, a light reaction, a short hit-stop, a new attack, the
// force pointing forward and equal red and real power.
std::array<std::uint8_t, 20> attackRecord(const CharacterArt& art) {
    std::array<std::uint8_t, 20> r{};
    r[1] = art.attackAttribute;
    r[2] = 1;   // reaction kind
    r[3] = 6;   // hit-stop frames
    r[5] = 1;   // a new attack
    r[6] = 90;  // angle, degrees: forward
    const float force = 2.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &force, 4);
    for (int i = 0; i < 4; ++i) r[8 + i] = std::uint8_t(bits >> (8 * i));
    r[14] = 20;  // base red power
    r[16] = 20;  // base real power
    return r;
}

class RboxBuilder {
public:
    explicit RboxBuilder(const CharacterArt& art) : art_(art) {
        const float w = art.bodyHalfWidth, h = art.bodyHeight;
        c_.boxes.push_back({0, h / 2, 0, w, h / 2, 0.3f});                // body
        c_.boxes.push_back({0, h * 0.4f, 0, w * 0.8f, h * 0.4f, 0.25f});  // push
        const float half = art.reach * 0.35f;
        c_.boxes.push_back({art.reach - half, art.attackHeight, 0, half, h * 0.35f, 0.4f});
    }

    void add(const CharacterAnimation& a) {
        std::uint16_t frames = 0, first = a.steps.front().frames;
        for (const AnimStep& s : a.steps) frames = std::uint16_t(frames + s.frames);
        RboxWriterAnimation anim{a.id, frames, {}};
        anim.tracks.push_back(track(3, {entry(frames, rboxBoxesPayload({0}))}));
        anim.tracks.push_back(track(4, {entry(frames, rboxBoxesPayload({1}))}));
        if (a.attack) {
            const std::uint16_t active = a.steps.size() > 1 ? a.steps[1].frames : frames;
            anim.tracks.push_back(track(
                1, {entry(first | 0x8000, rboxBoxesPayload({})),
                    entry(active, rboxBoxesPayload({2})), entry(frames, rboxBoxesPayload({}))}));
            anim.tracks.push_back(track(9, {entry(first | 0x8000, rboxRehitPayload()),
                                            entry(frames, rboxAttackPayload(attackRecord(art_)))}));
        }
        if (a.guard)
            anim.tracks.push_back(track(2, {entry(frames, rboxBoxesPayload({guardBox()}))}));
        if (a.permits) anim.tracks.push_back(permitTrack(a.permitFrom, frames));
        c_.animations.push_back(std::move(anim));
    }

    std::vector<std::uint8_t> bytes() const { return writeRbox(c_); }

private:
    // The box of the kind-2 tracks, in front of the body at its full height; added on first use,
    // so that characters without stances keep their three boxes.
    std::uint16_t guardBox() {
        if (guardBox_ == 0) {
            const float h = art_.bodyHeight;
            guardBox_ = std::uint16_t(c_.boxes.size());
            c_.boxes.push_back({art_.bodyHalfWidth + 0.2f, h / 2, 0, 0.3f, h / 2, 0.4f});
        }
        return guardBox_;
    }
    std::uint16_t entry(std::uint16_t duration, std::vector<std::uint8_t> payload) {
        c_.entries.push_back({duration, std::move(payload)});
        return std::uint16_t(c_.entries.size() - 1);
    }
    // The three windows open from the given frame to the end (closed before it: no event).
    std::uint16_t permitTrack(std::uint16_t from, std::uint16_t frames) {
        if (from == 0 || from >= frames)
            return track(9, {entry(frames, rboxPermissionPayload(0xE0))});
        const std::uint16_t closed = entry(from, {7, 0});
        return track(9, {closed, entry(std::uint16_t(frames - from), rboxPermissionPayload(0xE0))});
    }
    std::uint16_t track(std::uint8_t kind, std::vector<std::uint16_t> entries) {
        c_.tracks.push_back({kind, std::move(entries)});
        return std::uint16_t(c_.tracks.size() - 1);
    }

    const CharacterArt& art_;
    RboxContent c_;
    std::uint16_t guardBox_ = 0;
};

// The .rani of a character (its poses drawn by the art, indexed by the art's palette, shown in
// the palettes given, or in the art's own when none), and its .rbox when `withBoxes`.
void produceCharacter(SampleRoot& root, const std::string& path, const CharacterArt& art,
                      const std::vector<CharacterAnimation>& own = {},
                      const std::vector<std::vector<Rgba>>& palettes = {}, bool withBoxes = true) {
    const std::vector<CharacterAnimation> animations = animationsWith(own);
    std::map<Pose, std::uint16_t> frameOf;
    for (const CharacterAnimation& a : animations)
        for (const AnimStep& s : a.steps) frameOf.emplace(s.pose, 0);
    std::uint16_t next = 0;
    for (auto& [pose, frame] : frameOf) frame = next++;
    const std::vector<std::vector<Rgba>> shown =
        palettes.empty() ? std::vector<std::vector<Rgba>>{art.palette} : palettes;
    root.add(path + ".rani", raniOf(art, frameOf, animations, shown));
    if (!withBoxes) return;
    RboxBuilder boxes(art);
    for (const CharacterAnimation& a : animations) boxes.add(a);
    root.add(path + ".rbox", boxes.bytes());
}

}  // namespace

std::vector<CharacterDescription> describedCharacters() {
    std::vector<CharacterDescription> described = {voskDescription()};
    for (int colour = 1; colour < 4; ++colour) described.push_back(voskColourDescription(colour));
    for (CharacterDescription (*describe)() :
         {&touzokuDescription,  &zozokoDescription,        &asobininDescription,
          &monkDescription,     &samuraiDescription,       &butoukaDescription,
          &nekoDescription,     &dknightDescription,       &dknight2Description,
          &guardianDescription, &slimeDescription,         &gargoyleDescription,
          &ghostDescription,    &killerbeeDescription,     &soldierDescription,
          &soldierHDescription, &soldierZakoDescription,   &soldierBDescription,
          &oakDescription,      &footSoldierDescription,   &oSoldierDescription,
          &sSoldierDescription, &touzokuzako1Description,  &touzokuzako2Description,
          &treeDescription,     &spiderDescription,        &vbatDescription,
          &golemDescription,    &skeletonmagicDescription, &skeletonmagic2PDescription,
          &daemonDescription,   &trollDescription,         &trollsmallDescription,
          &skeletonDescription, &skeleton2PDescription,    &zombiDescription,
          &dragonDescription,   &kingDescription,          &irudaDescription,
          &ikaDescription,      &ikaNashiDescription,      &maou1Description,
          &maou2Description,    &optionringDescription,    &littlewitchDescription,
          &caneDescription,     &ogreDescription,          &ogre2PDescription,
          &undeadDescription,   &giantBDescription,        &boyDescription,
          &girlADescription,    &girlBDescription,         &seinenDescription,
          &seinenBDescription,  &chuunenDescription,       &musumeDescription,
          &obasanDescription,   &jiiDescription,           &baaDescription,
          &mandoraDescription,  &bominsectDescription,     &koboldDescription})
        described.push_back(describe());
    // The second colour sets with files of their own beside the ogre's and the skeletons': the
    // demon lord's rings, the slime, the oak, the foot soldiers, the spider and the townsfolk who
    // fight.
    for (CharacterDescription (*describe)() :
         {&optionringDescription, &slimeDescription, &oakDescription, &footSoldierDescription,
          &oSoldierDescription, &sSoldierDescription, &spiderDescription, &seinenDescription,
          &seinenBDescription, &obasanDescription})
        described.push_back(secondColourSet(describe()));
    return described;
}

CharacterDescription secondColourSet(CharacterDescription d) {
    d.stem += "2P";
    if (d.palettes.size() > 1) std::swap(d.palettes[0], d.palettes[1]);
    return d;
}

void produceCharacters(SampleRoot& root) {
    for (const CharacterDescription& d : describedCharacters()) produceDescribedCharacter(root, d);
    producePlayableColours(root);
    for (const CharacterDescription& prop : propDescriptions())
        produceDescribedCharacter(root, prop);
}

void produceDescribedCharacter(SampleRoot& root, const CharacterDescription& d) {
    produceCharacter(root, d.folder + d.stem, d.art ? d.art() : kitArt(d), d.animations,
                     d.palettes);
}

void producePlayableColours(SampleRoot& root) {
    for (int type = 2; type <= 10; ++type) {
        const CharacterDescription d = playableDescription(type);
        const CharacterArt art = kitArt(d);
        for (int colour = 1; colour < playableColourCount(type); ++colour)
            produceCharacter(root, d.folder + d.stem + std::to_string(colour + 1) + "P", art,
                             d.animations, {playablePalette(type, colour)}, false);
    }
}
