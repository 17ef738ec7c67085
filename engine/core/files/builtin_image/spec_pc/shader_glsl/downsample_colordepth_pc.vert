#version 130

// Full-screen pass: the vertex position is already in clip space; four taps a pixel apart.
in vec3 aPosition;
uniform vec2 screenSizeInv;
invariant gl_Position;
centroid out vec2 vTexCoord0;
centroid out vec2 vTexCoord1;
centroid out vec2 vTexCoord2;
centroid out vec2 vTexCoord3;

void main() {
    vec2 p = aPosition.xy;
    gl_Position = vec4(p, 1.0, 1.0);
    vec2 t0 = (p + 1.0) * 0.5;
    t0.y = 1.0 - t0.y;
    vTexCoord0 = t0;
    vTexCoord1 = t0 + vec2(screenSizeInv.x, 0.0);
    vTexCoord2 = t0 + screenSizeInv;
    vTexCoord3 = t0 + vec2(0.0, screenSizeInv.y);
}
