#version 130
// Unlit meshes with an animated texture matrix. Also built with CUT_MASK and CUT_FOG defined,
// for draws that need no mask or no fog, with CUT_COLOUR, for white vertices and a colour that
// adds nothing, and with CUT_MULTIPLY besides, for a white colour (ShaderCut in
// engine/graphics/shader_tables.h).
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform mat4 uMtxTex0;
uniform vec4 depthFogColor;
uniform vec4 mulColor;
uniform vec3 addColor;
in vec4 vColor;
centroid in vec2 vTexCoord0;
#ifndef CUT_FOG
in float vFog;
#endif
out vec4 fColor;

void main() {
    vec2 uv = (uMtxTex0 * vec4(vTexCoord0, 0.0, 1.0)).xy;
    vec4 c = texture(tex0, uv);
#ifndef CUT_MASK
    c.a *= texture(tex1, uv).r;
#endif
#if defined(CUT_COLOUR) && !defined(CUT_MULTIPLY)
    c *= mulColor;
#elif !defined(CUT_COLOUR)
    c = c * vColor * mulColor;
    c.rgb += addColor;
#endif
#ifndef CUT_FOG
    c.rgb = mix(c.rgb, depthFogColor.rgb, depthFogColor.a * vFog);
#endif
    fColor = c;
}
