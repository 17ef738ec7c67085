// OpenGL limits that textures, image readers and the render code respect. Reading the
// context's facts (readGlInfo) sets them; until then the version reads 0 and the maximum
// texture side 1024.
// Any thread may read them.
#pragma once

#include <cstdint>

float glVersion();
std::uint16_t maxTextureSize();
// A maximum side that is not positive stands for 16384.
void setGlLimits(float version, int maxTextureSide);
