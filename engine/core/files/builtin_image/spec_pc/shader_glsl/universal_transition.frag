#version 130

uniform sampler2D tex0;
uniform sampler2D tex1;
uniform float trTime;
uniform float trVague;
uniform float maskFlip;
uniform float maskMul;
uniform vec4 mulColor;
uniform vec3 addColor;
centroid in vec2 vTexCoord0;
centroid in vec2 vTexCoord1;
out vec4 fColor;

void main() {
    vec4 c = texture(tex0, vTexCoord0);
    float m = 1.0 - texture(tex1, vTexCoord1).r;
    float phase = trTime * (1.0 + trVague) - trVague;
    c.a *= clamp((m - phase) / trVague, 0.0, 1.0);
    c *= mulColor;
    c.rgb += addColor;
    fColor = c;
}
