#version 130

// Draws into a distortion map: a signed direction in red and green, strength in alpha.
uniform sampler2D tex0;
uniform mat4 uMtxTex0;
uniform vec4 mulColor;
uniform vec3 addColor;
in vec4 vColor;
in vec2 vTexCoord0;
out vec4 fColor;

void main() {
    vec4 c = clamp(texture(tex0, vTexCoord0), 0.0, 1.0);
    c.rgb -= 127.0 / 255.0;
    c = c * vColor * mulColor;
    c.rgb += addColor;
    c.rgb = (vec4(c.rgb, 1.0) * uMtxTex0).xyz;
    c.rgb = normalize(c.rgb);
    c.a = length(c.rg) * c.a;
    c.r += 127.0 / 255.0;
    c.g += 127.0 / 255.0;
    fColor = c;
}
