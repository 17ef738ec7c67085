#version 130

// Seven taps along blurOffset, centred on the texture coordinate.
in vec3 aPosition;
in vec4 aColor;
in vec2 aTexCoord0;
uniform mat4 worldViewProjection;
uniform vec2 blurOffset;
invariant gl_Position;
out vec4 vColor;
out vec2 vTexCoord0;
out vec2 vTexCoord1;
out vec2 vTexCoord2;
out vec2 vTexCoord3;
out vec2 vTexCoord4;
out vec2 vTexCoord5;
out vec2 vTexCoord6;

void main() {
    gl_Position = worldViewProjection * vec4(aPosition, 1.0);
    vTexCoord0 = aTexCoord0 - 3.0 * blurOffset;
    vTexCoord1 = aTexCoord0 - 2.0 * blurOffset;
    vTexCoord2 = aTexCoord0 - blurOffset;
    vTexCoord3 = aTexCoord0;
    vTexCoord4 = aTexCoord0 + blurOffset;
    vTexCoord5 = aTexCoord0 + 2.0 * blurOffset;
    vTexCoord6 = aTexCoord0 + 3.0 * blurOffset;
    vColor = aColor;
}
