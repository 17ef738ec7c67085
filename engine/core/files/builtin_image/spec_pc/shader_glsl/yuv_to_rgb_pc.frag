#version 130

// Movie frames: Y, U and V in the red, green and blue channels of tex0.
uniform sampler2D tex0;
centroid in vec2 vTexCoord0;
out vec4 fColor;

void main() {
    vec3 yuv = texture(tex0, vTexCoord0).rgb;
    float y = (yuv.r - 0.0625) * 1.164;
    float u = yuv.g - 0.5;
    float v = yuv.b - 0.5;
    vec3 rgb = vec3(y + 1.793 * v, y - 0.213 * u - 0.534 * v, y + 2.115 * u);
    fColor = vec4(clamp(rgb, 0.0, 1.0), 1.0);
}
