#version 130

// Lit meshes: sprite-style stage plus world normal, position and eye vector, and length fog.
in vec3 aPosition;
in vec4 aColor;
in vec2 aTexCoord0;
in vec3 aNormal;
uniform mat4 worldViewProjection;
uniform mat4 world;
uniform mat4 worldInverseTranspose;
uniform vec3 camPos;
uniform vec2 lengthFogParam;
invariant gl_Position;
out vec4 vColor;
centroid out vec2 vTexCoord0;
out float vFog;
out vec3 vWorldNormal;
out vec3 vWorldPosition;
out vec3 vEyeVec;

void main() {
    gl_Position = worldViewProjection * vec4(aPosition, 1.0);
    vTexCoord0 = aTexCoord0;
    vColor = aColor;
    vec3 worldPosition = (world * vec4(aPosition, 1.0)).xyz;
    vWorldNormal = normalize((worldInverseTranspose * vec4(aNormal, 1.0)).xyz);
    vWorldPosition = worldPosition;
    vEyeVec = worldPosition - camPos;
    vFog = 0.0;
    if (lengthFogParam.y > 0.1) {
        float r = min(1.0, length(worldPosition - camPos) / lengthFogParam.y);
        vFog = r * r;
    }
}
