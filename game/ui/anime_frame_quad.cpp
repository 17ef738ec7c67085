#include "game/ui/anime_frame_quad.h"

RRef<RTexture> applyAnimeFrame(RMesh& mesh, const AnimeSetFrame& frame, float scale, int layout) {
    LEffectTextureService* effects = effectTextureService();
    RRef<RTexture> texture =
        effects ? effects->getEffectTexture(frame.textureId, true, 2) : nullptr;
    if (!texture) return nullptr;
    const float tw = texture->displayWidth(), th = texture->displayHeight();
    const float w = frame.width ? float(frame.width) : tw;
    const float h = frame.height ? float(frame.height) : th;
    const float x = frame.x, y = frame.y;
    // A texture without a size yet gives the quad no texture extent rather than a division by 0.
    const float su = tw > 0 ? 1.0f / tw : 0.0f, sv = th > 0 ? 1.0f / th : 0.0f;
    mesh.fillPlane(w * scale, h * scale, 0, 0, x * su, y * sv, (x + w) * su, (y + h) * sv, layout);
    return texture;
}
