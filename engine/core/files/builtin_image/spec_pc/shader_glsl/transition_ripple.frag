#version 130

uniform sampler2D tex0;
uniform sampler2D tex1;
uniform float rippleIntensity;
uniform float rippleFreqency;
uniform vec2 rippleUVScale;
uniform float rippleAspectInv;
uniform float rippleBlend;
uniform vec4 mulColor;
uniform vec3 addColor;
centroid in vec2 vTexCoord1;
out vec4 fColor;

void main() {
    vec2 q = vTexCoord1;
    float a = sin(length(q) * 6.28318530718 * rippleFreqency) * rippleIntensity;
    vec2 o = vec2(q.x * cos(a) - q.y * sin(a), q.x * sin(a) + q.y * cos(a));
    o.x *= rippleAspectInv;
    o.y = -o.y;
    o = o * 0.5 + 0.5;
    o *= rippleUVScale;
    if (rippleUVScale.y < 0.0) o.y -= rippleUVScale.y;
    vec4 c = texture(tex0, o) * (1.0 - rippleBlend) + texture(tex1, o) * rippleBlend;
    c *= mulColor;
    c.rgb += addColor;
    fColor = c;
}
