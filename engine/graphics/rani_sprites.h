// Rani frames on sprites: each part of a frame goes to one sprite of an array (rani layers,
// portraits), which shows the part's rectangle of the frame's texture at the part's offset
// times the frame's scale. Main thread only.
//
//   std::array<RRef<RSprite>, 8> parts;   // made and placed on a screen by the caller
//   rani->loadImage(texture, frame, 0);
//   applyRaniFrameToSprites(rani->view(), parts, frame, texture);
#pragma once

#include <cstdint>
#include <span>

#include "engine/graphics/rani_loader.h"
#include "engine/graphics/sprite.h"

// False for frame 0xFFFF or a frame without image (the sprites are left as they are). Sprites
// beyond the frame's parts, or whose part id lies outside the file, get scale 0 and no texture.
bool applyRaniFrameToSprites(const RaniView& view, std::span<const RRef<RSprite>> sprites,
                             std::uint16_t frame, const RRef<RTexture>& texture);

// Streaming: finishes the loader's image request into the texture and puts the frame on the
// sprites; the finished frame, or 0xFFFF while the read runs or when it failed.
std::uint16_t requestImageForLayer(RRaniLoader& loader, const RRef<RTexture>& texture,
                                   std::span<const RRef<RSprite>> sprites, std::uint16_t palette);
