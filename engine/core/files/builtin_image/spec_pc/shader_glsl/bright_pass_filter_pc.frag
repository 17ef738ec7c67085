#version 130

// Keeps pixels brighter than the average (plain r + g + b), scaled, over tex1.
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform float avgLum;
uniform float modLum;
centroid in vec2 vTexCoord0;
out vec4 fColor;

void main() {
    vec4 c = texture(tex0, vTexCoord0);
    float lum = c.r + c.g + c.b;
    vec4 bright = lum > avgLum ? c * modLum : vec4(0.0);
    fColor = bright + texture(tex1, vTexCoord0);
}
