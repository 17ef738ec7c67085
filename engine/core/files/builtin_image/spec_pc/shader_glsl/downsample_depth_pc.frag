#version 130
// The farthest depth of four taps, nudged back by one step of a 19-bit range.
uniform sampler2D tex0;
centroid in vec2 vTexCoord0;
centroid in vec2 vTexCoord1;
centroid in vec2 vTexCoord2;
centroid in vec2 vTexCoord3;

void main() {
    float d = max(max(texture(tex0, vTexCoord0).r, texture(tex0, vTexCoord1).r),
                  max(texture(tex0, vTexCoord2).r, texture(tex0, vTexCoord3).r));
    gl_FragDepth = d + 1.0 / 524288.0;
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
