#version 130

// Mask transition: passes the screen position for the mask lookup.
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
    gl_Position = p;
    vTexCoord0 = aTexCoord0;
    vec2 s = (p.xy / p.w + 1.0) * 0.5;
    vTexCoord1 = vec2(s.x, 1.0 - s.y);
    vColor = aColor;
}
