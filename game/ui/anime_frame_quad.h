// An entry of the built-in anime sets on a mesh: the quad of the entry's size (times a scale)
// cut out of its effect texture, for the animation player's set-backed anime. Main thread.
#pragma once

#include "engine/scene/mesh.h"
#include "game/anime/anime_sets.h"

// The entry's effect texture (the current language's, the default texture when it is not
// cached); null, with the mesh untouched, when there is none. Otherwise the mesh becomes the
// entry's quad: width x scale by height x scale (the texture's display size for a 0 width or
// height), texture coordinates from the entry's rectangle over the texture's display size, in
// layout 0 (one face) or 1 (both faces).
RRef<RTexture> applyAnimeFrame(RMesh& mesh, const AnimeSetFrame& frame, float scale, int layout);
