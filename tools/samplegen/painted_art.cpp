// Hand-posed drawings on a fixed canvas.
#include "tools/samplegen/character_model.h"

// A plain function pointer carries no state, so paint gets all it needs through its arguments.
CharacterArt paintedArt(int canvasWidth, int canvasHeight, int originX, int originY,
                        std::vector<Rgba> palette,
                        void (*paint)(RgbaImage& image, Pose pose, int originX, int originY),
                        const ArtBoxes& boxes) {
    CharacterArt art;
    art.canvasWidth = canvasWidth;
    art.canvasHeight = canvasHeight;
    art.originX = originX;
    art.originY = originY;
    art.palette = std::move(palette);
    // Captures by value, so the art can be drawn after this call returns. The origin is fixed
    // here: changing art.originX later would not move the drawing.
    art.draw = [paint, originX, originY](RgbaImage& image, Pose pose) {
        paint(image, pose, originX, originY);
    };
    art.bodyHalfWidth = boxes.bodyHalfWidth;
    art.bodyHeight = boxes.bodyHeight;
    art.reach = boxes.reach;
    art.attackHeight = boxes.attackHeight;
    art.attackAttribute = boxes.attackAttribute;
    return art;
}
