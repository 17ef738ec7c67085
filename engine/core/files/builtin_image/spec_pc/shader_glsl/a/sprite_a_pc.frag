#version 130

// Sprite: texture, alpha mask from tex1, then the draw colour. Also built with CUT_MASK defined,
// for draws whose unit 1 holds white, with CUT_COLOUR, for draws whose vertices are all white
// and whose colour adds nothing, and with CUT_MULTIPLY besides, for those whose colour is white
// (ShaderCut in engine/graphics/shader_tables.h).
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform vec4 mulColor;
uniform vec3 addColor;
in vec4 vColor;
centroid in vec2 vTexCoord0;
out vec4 fColor;

void main() {
    vec4 c = texture(tex0, vTexCoord0);
#ifndef CUT_MASK
    c.a *= texture(tex1, vTexCoord0).r;
#endif
#if defined(CUT_MULTIPLY)
    fColor = c;
#elif defined(CUT_COLOUR)
    fColor = c * mulColor;
#else
    c = c * vColor * mulColor;
    c.rgb += addColor;
    fColor = c;
#endif
}
