// The texture unit counts of the current OpenGL context, queried once.
// Main thread only.
#pragma once

constexpr int kMaxTextureUnits = 16;

struct TextureUnitLimits {
    int unitsInUse = 1;  // min(combined units, 16); the fixed-function paths use this many
    int vertexUnits = 0;
    int fragmentUnits = 0;
    int geometryUnits = 0;
    int texCoordSets = 0;
};

// Queries the limits on the first call and answers the kept values afterwards.
const TextureUnitLimits& queryTextureUnitLimits();
// The kept limits (a single unit before the first query).
const TextureUnitLimits& textureUnitLimits();
// Forgets the kept limits, for a new context.
void forgetTextureUnitLimits();
// Derives the limits from raw driver answers; -1 stands for a query that reported an error.
TextureUnitLimits textureUnitLimitsFrom(float glVersion, int maxUnits, int fragment, int vertex,
                                        int geometry, int combined, int texCoords);
