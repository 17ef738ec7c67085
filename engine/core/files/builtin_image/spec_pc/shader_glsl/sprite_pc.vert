#version 130

// Sprite-style vertex stage: clip position, first texture coordinate and colour passed on.
in vec3 aPosition;
in vec4 aColor;
in vec2 aTexCoord0;
uniform mat4 worldViewProjection;
invariant gl_Position;
out vec4 vColor;
centroid out vec2 vTexCoord0;

void main() {
    gl_Position = worldViewProjection * vec4(aPosition, 1.0);
    vTexCoord0 = aTexCoord0;
    vColor = aColor;
}
