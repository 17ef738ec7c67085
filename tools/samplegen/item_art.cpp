/*
 * Paints item pictures from simple shapes given in a unit square, so one set of coordinates serves
 * any size. Square turns each shape into pixels on the target image, and the picture functions lay
 * their parts back to front through it, later parts covering earlier ones. Equipment is picked by
 * category and consumables by id; the sheet drawing places both, with a chest, on one grid.
 * Nothing is kept between calls except what is painted on the image.
 */
#include "tools/samplegen/item_art.h"

#include <cmath>

namespace item_art {

constexpr Rgba kInk{36, 28, 34, 255};
constexpr Rgba kSteel{196, 204, 216, 255}, kSteelDark{120, 128, 146, 255};
constexpr Rgba kLeather{150, 92, 56, 255}, kBrass{226, 176, 70, 255};

// Shapes in the unit square, placed in the picture's square.
struct Square {
    // Held by reference, so a Square must not outlive its image; part() can be const and still
    // paint on it.
    RgbaImage& img;
    float x, y, size;

    float px(float u) const { return x + u * size; }
    float py(float v) const { return y + v * size; }
    void part(const Shape& unitShape, Rgba colour, bool outlined = true) const {
        const float s = size, ox = x, oy = y;
        // Maps a pixel position back into the unit square, then scales the resulting distance up
        // to pixels so that the outline's width is in pixels too. With x = 32 and size 32, sx = 48
        // becomes u = 0.5, and a distance of 0.075 becomes 2.4 pixels.
        const Shape shape = [=](float sx, float sy) {
            return unitShape((sx - ox) / s, (sy - oy) / s) * s;
        };
        const ShapeBounds b{x, y, x + size, y + size};
        // The outline grows with the picture but stays at least a pixel wide: size 32 gives about
        // 1.33, while size 16 would give 0.67 and is raised to 1.
        const float line = std::max(1.0f, size / 24);
        if (outlined)
            img.fillOutlined(shape, b, colour, kInk, line);
        else
            img.fill(shape, b, colour);
    }
};

// Blade, grip and pommel lie on the diagonal u + v = 1, and the guard crosses it at (0.31, 0.69);
// move one and the others must follow.
void sword(const Square& s) {
    s.part(capsuleShape(0.3f, 0.7f, 0.84f, 0.16f, 0.075f), kSteel);
    s.part(capsuleShape(0.45f, 0.55f, 0.8f, 0.2f, 0.02f), {236, 240, 248, 255}, false);
    s.part(capsuleShape(0.2f, 0.58f, 0.42f, 0.8f, 0.06f), kBrass);
    s.part(capsuleShape(0.14f, 0.86f, 0.28f, 0.72f, 0.06f), kLeather);
    s.part(circleShape(0.12f, 0.88f, 0.07f), kBrass);
}

// A round shield with a boss, plain enough to read at 16 pixels.
void shield(const Square& s) {
    s.part(ellipseShape(0.5f, 0.5f, 0.38f, 0.42f), {70, 110, 196, 255});
    s.part(circleShape(0.5f, 0.5f, 0.12f), kBrass);
}

void armour(const Square& s) {
    // The shoulders go first so that the body, whose left edge is at 0.26, covers their inner
    // parts, which reach in to 0.37.
    s.part(circleShape(0.24f, 0.32f, 0.13f), {176, 72, 60, 255});
    s.part(circleShape(0.76f, 0.32f, 0.13f), {176, 72, 60, 255});
    s.part(roundRectShape(0.26f, 0.22f, 0.74f, 0.88f, 0.1f), {196, 86, 66, 255});
    s.part(roundRectShape(0.4f, 0.18f, 0.6f, 0.3f, 0.05f), kInk, false);
    s.part(roundRectShape(0.27f, 0.62f, 0.73f, 0.7f, 0.02f), kLeather);
    s.part(circleShape(0.5f, 0.66f, 0.05f), kBrass);
}

void helm(const Square& s) {
    s.part(ellipseShape(0.5f, 0.58f, 0.34f, 0.36f), kSteel);
    s.part(roundRectShape(0.12f, 0.62f, 0.88f, 0.78f, 0.05f), kSteelDark);
    s.part(roundRectShape(0.3f, 0.5f, 0.7f, 0.56f, 0.02f), kInk, false);
    s.part(capsuleShape(0.5f, 0.26f, 0.5f, 0.12f, 0.05f), {200, 60, 60, 255});
}

void ring(const Square& s) {
    // A signed distance, negative inside the band: it is zero at radii 0.17 and 0.31 around (0.5,
    // 0.6). The centre gives 0.24 - 0.07 = 0.17, which is outside, so the hole shows what was
    // there before.
    const Shape band = [](float u, float v) {
        return std::fabs(std::hypot(u - 0.5f, v - 0.6f) - 0.24f) - 0.07f;
    };
    s.part(band, kBrass);
    s.part(circleShape(0.5f, 0.3f, 0.13f), {214, 60, 110, 255});
    s.part(circleShape(0.46f, 0.26f, 0.04f), {250, 210, 230, 255}, false);
}

void chest(const Square& s) {
    s.part(roundRectShape(0.12f, 0.4f, 0.88f, 0.86f, 0.04f), {150, 96, 54, 255});
    s.part(roundRectShape(0.12f, 0.2f, 0.88f, 0.46f, 0.12f), {170, 112, 64, 255});
    s.part(roundRectShape(0.42f, 0.38f, 0.58f, 0.58f, 0.03f), kBrass);
    // Painted last, this strip hides the lid's lower edge at 0.46 and crosses the lock.
    s.part(roundRectShape(0.12f, 0.44f, 0.88f, 0.5f, 0.01f), kBrass);
}

// The consumables: an empty box, a herb, meat and ether (plain and fine) and six bombs.
void emptyBox(const Square& s) {
    s.part(roundRectShape(0.14f, 0.42f, 0.86f, 0.86f, 0.04f), {150, 96, 54, 255});
    s.part(roundRectShape(0.22f, 0.46f, 0.78f, 0.58f, 0.02f), {60, 36, 26, 255}, false);
    s.part(roundRectShape(0.14f, 0.16f, 0.86f, 0.34f, 0.08f), {170, 112, 64, 255});
}

void herb(const Square& s) {
    s.part(capsuleShape(0.5f, 0.9f, 0.5f, 0.4f, 0.035f), {70, 120, 50, 255});
    const Rgba leaf{90, 190, 80, 255};
    s.part(ellipseShape(0.32f, 0.46f, 0.18f, 0.09f), leaf);
    s.part(ellipseShape(0.68f, 0.4f, 0.18f, 0.09f), leaf);
    s.part(ellipseShape(0.5f, 0.2f, 0.09f, 0.17f), leaf);
    s.part(ellipseShape(0.34f, 0.72f, 0.16f, 0.08f), {70, 160, 70, 255});
}

void meat(const Square& s, bool fine) {
    s.part(capsuleShape(0.62f, 0.62f, 0.86f, 0.86f, 0.06f), {240, 232, 214, 255});
    s.part(circleShape(0.88f, 0.84f, 0.07f), {240, 232, 214, 255});
    s.part(ellipseShape(0.42f, 0.42f, 0.3f, 0.26f),
           fine ? Rgba{200, 70, 60, 255} : Rgba{170, 96, 56, 255});
    s.part(ellipseShape(0.34f, 0.34f, 0.1f, 0.06f), {240, 170, 120, 255}, false);
    // The same kind of brass dot marks the fine ether, so the fine versions differ by more than
    // their colour.
    if (fine) s.part(circleShape(0.76f, 0.2f, 0.08f), kBrass);
}

void ether(const Square& s, bool fine) {
    const Rgba liquid = fine ? Rgba{170, 90, 230, 255} : Rgba{70, 140, 240, 255};
    s.part(circleShape(0.5f, 0.62f, 0.28f), liquid);
    s.part(roundRectShape(0.4f, 0.14f, 0.6f, 0.4f, 0.03f), {210, 230, 240, 255});
    s.part(roundRectShape(0.37f, 0.08f, 0.63f, 0.16f, 0.03f), kLeather);
    s.part(circleShape(0.42f, 0.54f, 0.07f), {235, 240, 255, 255}, false);
    if (fine) s.part(circleShape(0.76f, 0.3f, 0.07f), kBrass);
}

// kind 0 plain, 1 fire, 2 thunder; a strong bomb wears a brass band.
void bomb(const Square& s, int kind, bool strong) {
    // Indexed directly by kind, which must therefore be 0 to 2.
    constexpr Rgba kShells[3] = {{60, 60, 72, 255}, {200, 70, 40, 255}, {230, 200, 60, 255}};
    s.part(capsuleShape(0.58f, 0.3f, 0.72f, 0.14f, 0.03f), {120, 90, 60, 255});
    s.part(circleShape(0.76f, 0.12f, 0.06f), {255, 180, 60, 255}, false);
    s.part(circleShape(0.48f, 0.6f, strong ? 0.34f : 0.3f), kShells[kind]);
    // The band reaches 0.32 either side of the shell's centre, which fits the strong radius of
    // 0.34 but would stick out of the plain 0.3.
    if (strong) s.part(roundRectShape(0.16f, 0.56f, 0.8f, 0.64f, 0.02f), kBrass, false);
    if (kind == 1) s.part(ellipseShape(0.48f, 0.6f, 0.08f, 0.13f), {255, 220, 90, 255}, false);
    if (kind == 2) {
        // The three strokes share their end points, so they join into one zigzag.
        s.part(capsuleShape(0.54f, 0.44f, 0.42f, 0.62f, 0.035f), {60, 90, 200, 255}, false);
        s.part(capsuleShape(0.42f, 0.62f, 0.54f, 0.62f, 0.035f), {60, 90, 200, 255}, false);
        s.part(capsuleShape(0.54f, 0.62f, 0.42f, 0.8f, 0.035f), {60, 90, 200, 255}, false);
    }
    s.part(circleShape(0.38f, 0.5f, 0.05f), {255, 255, 255, 200}, false);
}

void consumable(const Square& s, int id) {
    switch (id) {
        case 1:
            emptyBox(s);
            break;
        case 2:
            herb(s);
            break;
        case 3:
        case 4:
            meat(s, id == 4);
            break;
        case 5:
        case 6:
            ether(s, id == 6);
            break;
        // Bombs come in pairs, plain then strong: id 7 is kind 0 plain, and id 10 gives 3 / 2 = 1
        // and 3 % 2 = 1, a strong fire bomb. Ids must stop at 12, since 13 would ask for kind 3.
        default:
            bomb(s, (id - 7) / 2, (id - 7) % 2 == 1);
            break;
    }
}

}  // namespace item_art

void drawEquipmentPicture(RgbaImage& img, int category, float x, float y, float size) {
    using namespace item_art;
    const Square square{img, x, y, size};
    switch (category) {
        case 0:
            sword(square);
            break;
        case 1:
            shield(square);
            break;
        case 2:
            armour(square);
            break;
        case 3:
            helm(square);
            break;
        // Category 4, and any value without a case of its own, draws the ring.
        default:
            ring(square);
            break;
    }
}

RgbaImage drawItemSheet() {
    using namespace item_art;
    // One column for the chest and one per category. The consumables wrap at the same width, so a
    // further category would move them as well; twelve fill the two lower rows exactly.
    constexpr int kColumns = kEquipmentPictureCount + 1;
    RgbaImage img(kItemSheetCell * kColumns, kItemSheetCell * 3);
    chest(Square{img, 0, 0, float(kItemSheetCell)});
    for (int c = 0; c < kEquipmentPictureCount; ++c)
        drawEquipmentPicture(img, c, float(kItemSheetCell * (c + 1)), 0, float(kItemSheetCell));
    // Ids start at 1, hence the id - 1: id 7 gives column 6 % 6 = 0 and row 1 + 6 / 6 = 2, so its
    // cell starts at (0, 64).
    for (int id = 1; id <= kConsumablePictureCount; ++id)
        consumable(Square{img, float(kItemSheetCell * ((id - 1) % kColumns)),
                          float(kItemSheetCell * (1 + (id - 1) / kColumns)), float(kItemSheetCell)},
                   id);
    return img;
}
