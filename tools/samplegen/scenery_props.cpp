// Scenery props of the quests' maps (scenery_art.h): each drawn with an ink outline on a clear
// 64-wide canvas, standing on the bottom row.
#include <algorithm>
#include <cmath>

#include "tools/samplegen/scenery_art.h"

namespace scenery_props {

// The outline colour that part() gives to each outlined piece.
constexpr Rgba kInk{40, 32, 38, 255};
constexpr float kW = 64;

// A triangle as the largest of its edges' signed distances (exact inside, near enough outside
// for a one-pixel edge).
Shape triangleShape(float x0, float y0, float x1, float y1, float x2, float y2) {
    // Twice the signed area; its sign tells which way round the corners were given. The house's
    // roof comes out positive and the tent negative, and s makes both work alike.
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    const float s = area < 0 ? -1.0f : 1.0f;
    auto edge = [=](float ax, float ay, float bx, float by) {
        // The corners must differ from one another, as a zero length would divide by zero.
        const float len = std::hypot(bx - ax, by - ay);
        // Captured by value, because the finished shape is used after this function has returned.
        return [=](float x, float y) {
            return s * ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / len;
        };
    };
    const auto e0 = edge(x0, y0, x1, y1), e1 = edge(x1, y1, x2, y2), e2 = edge(x2, y2, x0, y0);
    // Each edge's distance is positive on the inner side, so the negated smallest is negative
    // inside. For the pine's top tier, (32, 8), (16, 56), (48, 56), the point (32, 40) is 16 from
    // the base and about 10.1 from the sides, giving -10.1.
    return [=](float x, float y) { return -std::min({e0(x, y), e1(x, y), e2(x, y)}); };
}

// Mixes towards black by t; the black carries the colour's own alpha, so the opacity stays the
// same.
Rgba shade(Rgba c, float t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Rgba light(Rgba c, float t) {
    return mix(c, {255, 255, 255, c.a}, t);
}

// Inks and fills one piece, with the whole canvas as its bounds. Later pieces cover earlier ones,
// ink included, so the order of calls in each prop is its depth; highlights use fill() directly to
// stay without an outline.
void part(RgbaImage& img, const Shape& shape, Rgba colour) {
    img.fillOutlined(shape, {0, 0, kW, float(img.height())}, colour, kInk, 1.5f);
}

void roundTree(RgbaImage& img, Rgba leaves, Rgba bark) {
    // The capsule's round end reaches row 131 of a 128-row canvas, so the trunk is cut flat at the
    // bottom.
    part(img, capsuleShape(32, 126, 32, 70, 5), bark);
    part(img, circleShape(20, 64, 16), shade(leaves, 0.15f));
    part(img, circleShape(44, 62, 17), shade(leaves, 0.1f));
    // The main crown covers the inner sides of the two darker clumps and the trunk's top.
    part(img, circleShape(32, 44, 22), leaves);
    img.fill(circleShape(26, 36, 8), {0, 0, kW, 128}, light(leaves, 0.25f));
}

void pine(RgbaImage& img, Rgba needles, Rgba bark) {
    part(img, capsuleShape(32, 126, 32, 100, 4), bark);
    for (int k = 0; k < 3; ++k) {
        // The tiers span rows 8 to 56, 34 to 80 and 60 to 104, each wider and darker than the
        // last. As the lower ones are drawn later, their tips overlap the tier above.
        const float top = 8 + 26 * float(k), bottom = 56 + 24 * float(k), half = 16 + 6 * float(k);
        part(img, triangleShape(32, top, 32 - half, bottom, 32 + half, bottom),
             shade(needles, 0.1f * float(k)));
    }
}

void deadTree(RgbaImage& img, Rgba bark) {
    part(img, capsuleShape(32, 126, 30, 40, 5), bark);
    part(img, capsuleShape(30, 70, 12, 44, 3), bark);
    part(img, capsuleShape(31, 58, 52, 30, 3), bark);
    // This twig starts on the first branch, not on the trunk, so the two must be moved together.
    part(img, capsuleShape(20, 55, 14, 30, 2), bark);
    part(img, capsuleShape(30, 45, 38, 14, 2), bark);
}

void house(RgbaImage& img, Rgba wall, Rgba roof) {
    part(img, roundRectShape(9, 62, 55, 126, 2), wall);
    // The eaves at 66 cover the top edge of the wall, which starts at 62.
    part(img, triangleShape(2, 66, 32, 24, 62, 66), roof);
    part(img, roundRectShape(26, 96, 38, 126, 2), shade(roof, 0.4f));
    part(img, roundRectShape(14, 76, 22, 86, 1), {255, 236, 170, 255});
    part(img, roundRectShape(42, 76, 50, 86, 1), {255, 236, 170, 255});
    // Drawn after the roof, and long enough to reach the slope over its whole width: the slope
    // lies at about row 41 at x 44 and row 49 at x 50.
    part(img, roundRectShape(44, 28, 50, 50, 1), shade(wall, 0.3f));
}

void pillar(RgbaImage& img, Rgba stone, Rgba dark, int seed) {
    const float top = seed % 3 == 0 ? 40 : 14;  // every third one broken off
    part(img, roundRectShape(18, top, 46, 120, 1), stone);
    img.fill(roundRectShape(36, top + 2, 44, 118, 1), {0, 0, kW, 128}, shade(stone, 0.2f));
    part(img, roundRectShape(12, 116, 52, 126, 2), dark);
    // The capital covers the top of a whole shaft; a broken one, starting at 40, goes without.
    if (top < 20) part(img, roundRectShape(12, 8, 52, 16, 2), dark);
}

void lantern(RgbaImage& img, Rgba post, Rgba glow) {
    part(img, capsuleShape(32, 126, 32, 50, 3), post);
    // The halo takes the glow's colour but a fixed low alpha, and comes before the lamp so that
    // the lamp stays crisp on it.
    img.fill(circleShape(32, 40, 16), {0, 0, kW, 128}, {glow.r, glow.g, glow.b, 70});
    part(img, roundRectShape(24, 30, 40, 50, 3), glow);
    part(img, triangleShape(20, 32, 32, 20, 44, 32), post);
}

void rock(RgbaImage& img, Rgba stone) {
    // The ellipse reaches row 65 of a 64-row canvas, so the rock sits on a flat foot.
    part(img, ellipseShape(32, 50, 26, 15), stone);
    img.fill(ellipseShape(25, 44, 10, 5), {0, 0, kW, 64}, light(stone, 0.25f));
}

void tent(RgbaImage& img, Rgba cloth, Rgba pole) {
    part(img, triangleShape(32, 8, 2, 62, 62, 62), cloth);
    // The opening shares the tent's base line, and its dark cloth colour makes it look hollow.
    part(img, triangleShape(32, 24, 22, 62, 42, 62), shade(cloth, 0.55f));
    part(img, capsuleShape(32, 4, 32, 12, 1.5f), pole);
}

void crate(RgbaImage& img, Rgba wood) {
    part(img, roundRectShape(12, 22, 52, 62, 2), wood);
    part(img, capsuleShape(15, 25, 49, 59, 2), shade(wood, 0.25f));
    part(img, capsuleShape(49, 25, 15, 59, 2), shade(wood, 0.25f));
}

void gravestone(RgbaImage& img, Rgba stone) {
    part(img, roundRectShape(18, 16, 46, 62, 12), stone);
    // The carved cross has no ink, so it reads as part of the stone.
    img.fill(capsuleShape(32, 24, 32, 44, 1.5f), {0, 0, kW, 64}, shade(stone, 0.4f));
    img.fill(capsuleShape(25, 31, 39, 31, 1.5f), {0, 0, kW, 64}, shade(stone, 0.4f));
}

void mushroom(RgbaImage& img, Rgba cap, Rgba stem) {
    part(img, roundRectShape(26, 36, 38, 62, 4), stem);
    part(img, ellipseShape(32, 34, 24, 14), cap);
    for (float x : {20.0f, 34.0f, 44.0f})
        img.fill(circleShape(x, 30, 3), {0, 0, kW, 64}, light(cap, 0.7f));
}

void reeds(RgbaImage& img, Rgba stalk, Rgba head) {
    for (int k = 0; k < 5; ++k) {
        // The stalks lean by -3, 0, 3, -3 and 0 and alternate between tops at 10 and 18; the even
        // ones are the tall ones and carry heads.
        const float x = 12 + 10 * float(k), lean = float(k % 3) * 3 - 3,
                    top = 10 + 8 * float(k % 2);
        img.fill(capsuleShape(x, 63, x + lean, top, 1.4f), {0, 0, kW, 64}, stalk);
        // The head roughly follows its stalk: for k = 2 it runs from (35, 12) to (34.7, 22).
        if (k % 2 == 0)
            part(img, capsuleShape(x + lean, top + 2, x + lean * 0.9f, top + 12, 2.5f), head);
    }
}

void crystal(RgbaImage& img, Rgba gem) {
    part(img, triangleShape(20, 62, 12, 30, 28, 62), shade(gem, 0.2f));
    part(img, triangleShape(44, 62, 54, 24, 36, 62), shade(gem, 0.1f));
    // The tallest shard comes last, over the inner feet of the two side ones.
    part(img, triangleShape(24, 62, 32, 6, 42, 62), gem);
    img.fill(triangleShape(32, 10, 28, 56, 34, 56), {0, 0, kW, 64}, light(gem, 0.45f));
}

void fence(RgbaImage& img, Rgba wood) {
    // The rails run the full width and the posts stand 32 apart, so fences set 64 apart keep an
    // even spacing of posts.
    part(img, roundRectShape(0, 32, 64, 38, 1), wood);
    part(img, roundRectShape(0, 46, 64, 52, 1), wood);
    for (float x : {10.0f, 42.0f})
        part(img, roundRectShape(x, 24, x + 9, 63, 2), shade(wood, 0.15f));
}

}  // namespace scenery_props

// Must agree with the rows the drawing functions use. A new tall prop has to be listed here, or
// the default's 64 rows would cut off its lower half.
int propHeight(PropKind kind) {
    switch (kind) {
        case PropKind::RoundTree:
        case PropKind::Pine:
        case PropKind::DeadTree:
        case PropKind::House:
        case PropKind::Pillar:
        case PropKind::Lantern:
            return 128;
        default:
            return 64;
    }
}

// Dead tree, rock, crate, gravestone, crystal and fence ignore the second colour, and the pillar
// alone uses the seed.
RgbaImage propPicture(PropKind kind, Rgba main, Rgba second, int seed) {
    using namespace scenery_props;
    RgbaImage img(64, propHeight(kind));
    switch (kind) {
        case PropKind::RoundTree:
            roundTree(img, main, second);
            break;
        case PropKind::Pine:
            pine(img, main, second);
            break;
        case PropKind::DeadTree:
            deadTree(img, main);
            break;
        case PropKind::Rock:
            rock(img, main);
            break;
        case PropKind::House:
            house(img, main, second);
            break;
        case PropKind::Tent:
            tent(img, main, second);
            break;
        case PropKind::Crate:
            crate(img, main);
            break;
        case PropKind::Pillar:
            pillar(img, main, second, seed);
            break;
        case PropKind::Gravestone:
            gravestone(img, main);
            break;
        case PropKind::Lantern:
            lantern(img, main, second);
            break;
        case PropKind::Mushroom:
            mushroom(img, main, second);
            break;
        case PropKind::Reeds:
            reeds(img, main, second);
            break;
        case PropKind::Crystal:
            crystal(img, main);
            break;
        case PropKind::Fence:
            fence(img, main);
            break;
    }
    return img;
}

RgbaImage motePicture(Rgba colour) {
    constexpr int kSize = 16;
    RgbaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance from the middle to the pixel's centre, scaled so that 1 is the circle
            // touching the canvas edges.
            const float d = std::hypot(float(x) + 0.5f - 8, float(y) + 0.5f - 8) / 8;
            // The squared fall-off gives the middle pixels an alpha of 212 and fades to 0 at the
            // rim. Without the test for d >= 1 the square would grow again, and the corners would
            // get 27.
            const float a = d >= 1 ? 0.0f : (1 - d) * (1 - d);
            // The colour's own alpha is not used; the fall-off replaces it.
            image.set(x, y, {colour.r, colour.g, colour.b, std::uint8_t(std::lround(a * 255))});
        }
    return image;
}
