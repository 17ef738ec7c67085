#version 130
// The farthest depth of four taps, nudged back by one step of a 19-bit range.
uniform sampler2D tex0;
uniform sampler2D tex1;
centroid in vec2 vTexCoord0;
centroid in vec2 vTexCoord1;
centroid in vec2 vTexCoord2;
centroid in vec2 vTexCoord3;

void main() {
    float d = max(max(texture(tex1, vTexCoord0).r, texture(tex1, vTexCoord1).r),
                  max(texture(tex1, vTexCoord2).r, texture(tex1, vTexCoord3).r));
    gl_FragDepth = d + 1.0 / 524288.0;
    gl_FragColor = texture(tex0, vTexCoord0);
}
