/*
 * Queries the driver's texture unit counts once and keeps them for cheap reads.
 * queryTextureUnitLimits fills the kept value and textureUnitLimits only returns it, so the query
 * must run first, with an OpenGL context current.
 */
#include "engine/graphics/texture_unit_limits.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/graphics/gl_version_local.h"

namespace {

TextureUnitLimits kept;
bool queried = false;

// -1 when the query reports an error.
int queryInt(GLenum name) {
    // Reads off an earlier error so that it is not blamed on this query.
    glGetError();
    GLint value = 0;
    glGetIntegerv(name, &value);
    return glGetError() == GL_NO_ERROR ? value : -1;
}

}  // namespace

// Failed queries arrive as -1 and count as 0, except that below 2.0 a failure still leaves one
// unit. Each shader stage is capped by the combined count: fragment 16 with combined 8 gives 8.
TextureUnitLimits textureUnitLimitsFrom(float glVersion, int maxUnits, int fragment, int vertex,
                                        int geometry, int combined, int texCoords) {
    TextureUnitLimits limits;
    auto orZero = [](int v) { return v < 0 ? 0 : v; };
    int units;
    if (glVersion < 2.0f) {
        units = maxUnits < 0 ? 1 : maxUnits;
    } else {
        units = orZero(combined);
        limits.fragmentUnits = std::min(orZero(fragment), units);
        limits.vertexUnits = std::min(orZero(vertex), units);
        limits.geometryUnits = glVersion >= 3.2f ? std::min(orZero(geometry), units) : 0;
        limits.texCoordSets = orZero(texCoords);
    }
    limits.unitsInUse = std::min(units, kMaxTextureUnits);
    return limits;
}

const TextureUnitLimits& queryTextureUnitLimits() {
    if (queried) return kept;
    float version = render_gl::version();
    if (version < 2.0f) {
        kept = textureUnitLimitsFrom(version, queryInt(GL_MAX_TEXTURE_UNITS), 0, 0, 0, 0, 0);
    } else {
        int fragment = queryInt(GL_MAX_TEXTURE_IMAGE_UNITS);
        int vertex = queryInt(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
        // The geometry limit is queried only from 3.2, where geometry shaders became core.
        int geometry = version >= 3.2f ? queryInt(GL_MAX_GEOMETRY_TEXTURE_IMAGE_UNITS) : 0;
        int combined = queryInt(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
        kept = textureUnitLimitsFrom(version, 0, fragment, vertex, geometry, combined,
                                     queryInt(GL_MAX_TEXTURE_COORDS));
    }
    queried = true;
    return kept;
}

const TextureUnitLimits& textureUnitLimits() {
    return kept;
}

// References handed out earlier point at the same object, so they see the reset values too.
void forgetTextureUnitLimits() {
    kept = TextureUnitLimits{};
    queried = false;
}
