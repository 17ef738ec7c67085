// The program's built-in data: a memory file system image (shader definitions and GLSL
// sources) packed at build time and held in constant data. Any thread may call.
#pragma once

#include "engine/core/memory/mem_block.h"

// A block over the image; the bytes live as long as the program.
RRef<RMemBlock> embeddedDataBlock();
