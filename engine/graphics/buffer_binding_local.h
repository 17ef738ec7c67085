// The attribute locations enabled by the last shader draw, by semantic code (-1 = none);
// written by RVertexBuffer::bindAttributes and disabled again after the draw.
#pragma once

#include <array>

using AttributeLocations = std::array<int, 14>;

AttributeLocations& attributeLocations();
