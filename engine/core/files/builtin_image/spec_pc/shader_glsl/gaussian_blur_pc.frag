#version 130

uniform sampler2D tex0;
uniform float bloomScale;
uniform vec4 mulColor;
uniform vec3 addColor;
in vec4 vColor;
in vec2 vTexCoord0;
in vec2 vTexCoord1;
in vec2 vTexCoord2;
in vec2 vTexCoord3;
in vec2 vTexCoord4;
in vec2 vTexCoord5;
in vec2 vTexCoord6;
out vec4 fColor;

void main() {
    vec4 c = texture(tex0, vTexCoord0) * 0.00443304
           + texture(tex0, vTexCoord1) * 0.05400557
           + texture(tex0, vTexCoord2) * 0.24203622
           + texture(tex0, vTexCoord3) * 0.39905026
           + texture(tex0, vTexCoord4) * 0.24203622
           + texture(tex0, vTexCoord5) * 0.05400557
           + texture(tex0, vTexCoord6) * 0.00443304;
    c *= bloomScale;
    c = c * vColor * mulColor;
    c.rgb += addColor;
    fColor = c;
}
