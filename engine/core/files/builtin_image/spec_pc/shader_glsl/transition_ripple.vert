#version 130

// Ripple transition: the lookup is driven by the local position.
in vec3 aPosition;
in vec4 aColor;
in vec2 aTexCoord0;
uniform mat4 worldViewProjection;
invariant gl_Position;
out vec4 vColor;
centroid out vec2 vTexCoord0;
centroid out vec2 vTexCoord1;

void main() {
    vec4 p = worldViewProjection * vec4(aPosition, 1.0);
    gl_Position = vec4(p.x, p.y, 0.0, 1.0);
    vTexCoord0 = aTexCoord0;
    vTexCoord1 = aPosition.xy;
    vColor = aColor;
}
