#version 130

uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform vec3 distortIntensity;
uniform float alphaBlend;
uniform vec4 mulColor;
uniform vec3 addColor;
in vec2 vTexCoord0;
in vec2 vTexCoord2;
out vec4 fColor;

void main() {
    vec3 n = texture(tex1, vTexCoord2).rgb * 2.0 - 2.0 * 127.0 / 255.0;
    vec2 r = -n.xy;
    vec2 tr = vTexCoord0 + r * distortIntensity.x;
    vec2 tg = vTexCoord0 + r * distortIntensity.y;
    vec2 tb = vTexCoord0 + r * distortIntensity.z;
    vec4 image = vec4(texture(tex0, tr).r, texture(tex0, tg).g, texture(tex0, tb).b, 1.0);
    vec4 blend = vec4(texture(tex2, tr).r, texture(tex2, tg).g, texture(tex2, tb).b, 1.0);
    vec4 c = image * (1.0 - alphaBlend) + blend * alphaBlend;
    c *= mulColor;
    c.rgb += addColor;
    fColor = c;
}
