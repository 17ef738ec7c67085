#version 130

// Applies a distortion map: passes the screen position of the vertex on.
in vec3 aPosition;
in vec4 aColor;
in vec2 aTexCoord0;
uniform mat4 worldViewProjection;
invariant gl_Position;
out vec4 vColor;
out vec2 vTexCoord0;
out vec2 vTexCoord2;

void main() {
    vec4 p = worldViewProjection * vec4(aPosition, 1.0);
    gl_Position = p;
    vTexCoord0 = aTexCoord0;
    vColor = aColor;
    vTexCoord2 = (p.xy / p.w) * 0.5 + 0.5;
}
