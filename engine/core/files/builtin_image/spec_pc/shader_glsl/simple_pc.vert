#version 130

// Meshes without lighting: sprite-style stage plus length fog.
in vec3 aPosition;
in vec4 aColor;
in vec2 aTexCoord0;
uniform mat4 worldViewProjection;
uniform mat4 world;
uniform vec3 camPos;
uniform vec2 lengthFogParam;
invariant gl_Position;
out vec4 vColor;
centroid out vec2 vTexCoord0;
#ifndef CUT_FOG
out float vFog;
#endif

void main() {
    gl_Position = worldViewProjection * vec4(aPosition, 1.0);
    vTexCoord0 = aTexCoord0;
    vColor = aColor;
#ifndef CUT_FOG
    vec3 worldPosition = (world * vec4(aPosition, 1.0)).xyz;
    vFog = 0.0;
    if (lengthFogParam.y > 0.1) {
        float r = min(1.0, length(worldPosition - camPos) / lengthFogParam.y);
        vFog = r * r;
    }
#endif
}
