#version 130
#define USE_NORMAL
#define SKY_SPHERE
#define USE_BASIC_LIGHT

uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform mat4 uMtxTex0;
uniform vec4 planeFogColor;
uniform vec4 depthFogColor;
uniform vec4 mulColor;
uniform vec3 addColor;
in vec4 vColor;
in vec2 vTexCoord0;
in vec2 vTexCoord1;
in float vFog;
in float vPlFog;
in vec3 vEffectColor;
in vec4 vRMapUV;
in vec3 vAmbient;
in vec3 vLightVec;
in vec3 vEyeVec;
out vec4 fColor;

void main() {
    vec4 c;
#ifdef USE_NORMAL_MAP2
    vec3 N = normalize((texture(tex1, vTexCoord0).rbg + texture(tex2, vTexCoord1).rbg) * 0.5 - 0.5);
#endif
#if defined(USE_TEXPROJ)
    vec3 c1 = depthFogColor.rgb * 0.7;
    vec3 c2 = vec3(0.078, 0.078, 0.2);
    vec3 l = normalize(vLightVec);
    vec3 b = normalize(l + N * dot(N, l));
    float w = dot(-normalize(vEyeVec), b);
    c = vec4(mix(c1, c2, w), 1.0);
    vec4 t = vRMapUV;
    t.x += N.x;
    t.y += N.z;
    t.y = 1.0 - t.y;
    c *= textureProj(tex0, t);
    c.rgb = mix(c.rgb, depthFogColor.rgb, smoothstep(0.9, 0.91, w));
#elif defined(UNDER_WATER_TO_SKY)
    vec3 c1 = vec3(0.4, 0.7, 1.0) * depthFogColor.rgb;
    vec3 c2 = vec3(0.1, 0.25, 0.35) * vAmbient;
    vec3 l = -normalize(vLightVec);
    N = -N;
    vec3 b = normalize(l + N * dot(N, l));
    float w = dot(normalize(vEyeVec), b);
    c = vec4(mix(c1, c2, 2.0 * w), 1.0);
    c.rgb = mix(c.rgb, depthFogColor.rgb, smoothstep(0.8, 0.81, -w));
#else
    c = texture(tex0, (uMtxTex0 * vec4(vTexCoord0, 0.0, 1.0)).xy);
#endif
#ifdef USE_EFFECT_LIGHT
    c *= vColor + vec4(vEffectColor, 0.0);
    c.rgb += vEffectColor * 0.25;
#else
    c *= vColor;
#endif
    c *= mulColor;
    c.rgb += addColor;
#if defined(USE_PLANE_EFFECT)
    c.rgb = mix(c.rgb, planeFogColor.rgb, planeFogColor.a * vPlFog);
    c.rgb = mix(c.rgb, depthFogColor.rgb, depthFogColor.a * vFog);
#elif defined(USE_TEXPROJ)
    c.rgb = mix(c.rgb, depthFogColor.rgb, depthFogColor.a * vFog);
#else
    c.rgb = mix(c.rgb, depthFogColor.rgb, vFog);
#endif
    fColor = c;
}
