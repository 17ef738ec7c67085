// Rani frames as part meshes (game characters): a mesh sized for the file's part slots, the
// frame's quads written into it, and the streamed-image request finished into a texture and
// its mesh together. The mesh is the caller's (counted); the loader is only read, apart from
// finishing its request. Main thread only.
//
//   RRef<RMesh> mesh = createPartMesh(*rani);
//   if (rani->loadImage(texture, frame, palette)) buildPartMesh(*rani, *mesh, frame);
//   // streaming: rani->requestImage(texture, frame), then once per frame
//   if (requestImageForMesh(*rani, texture, *mesh, palette) == frame) show(texture, mesh);
#pragma once

#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/rani_loader.h"
#include "engine/scene/mesh.h"

// A mesh of 4 x N vertices and 12 x N indices for N part slots, no index in use; null when the
// loader holds no file, its frames have no part slots or the buffers cannot be made.
RRef<RMesh> createPartMesh(const RRaniLoader& loader);
// Writes the frame's quads (in world units by the loader's pixel scale) into the mesh and
// uses 12 indices per part written; the buffers are marked for upload. False, mesh unchanged,
// for frame 0xFFFF, a frame without image or a mesh too small for the frame's parts.
bool buildPartMesh(const RRaniLoader& loader, RMesh& mesh, std::uint16_t frame);
// Finishes the loader's outstanding image request into the texture (converting through the
// palette) and builds the frame into the mesh. The requested frame once it has arrived,
// 0xFFFF while the read runs, after a failed read, or when nothing was requested.
std::uint16_t requestImageForMesh(RRaniLoader& loader, const RRef<RTexture>& texture, RMesh& mesh,
                                  const RaniPalette16& palette);
