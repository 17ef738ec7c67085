#version 130
// Unlit meshes with an animated texture matrix.
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform mat4 uMtxTex0;
uniform vec4 depthFogColor;
uniform vec4 mulColor;
uniform vec3 addColor;
in vec4 vColor;
centroid in vec2 vTexCoord0;
in float vFog;
out vec4 fColor;

void main() {
    vec2 uv = (uMtxTex0 * vec4(vTexCoord0, 0.0, 1.0)).xy;
    vec4 c = texture(tex0, uv);
    c.a *= texture(tex1, uv).r;
    c = c * vColor * mulColor;
    c.rgb += addColor;
    c.rgb = mix(c.rgb, depthFogColor.rgb, depthFogColor.a * vFog);
    fColor = c;
}
