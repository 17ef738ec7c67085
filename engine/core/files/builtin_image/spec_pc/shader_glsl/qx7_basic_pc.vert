#version 130
#define USE_NORMAL
#define USE_PLANE_EFFECT
#define USE_LENGTH_FOG_EFFECT
#define USE_BASIC_LIGHT
#define USE_EFFECT_LIGHT

// Stage shader: the switches above choose its steps.
in vec3 aPosition;
in vec4 aColor;
in vec2 aTexCoord0;
in vec2 aTexCoord1;
in vec3 aNormal;
uniform mat4 worldViewProjection;
uniform mat4 world;
uniform mat4 worldInverseTranspose;
uniform vec3 camPos;
uniform vec2 texOfs0;
uniform vec2 texOfs1;
uniform mat4 uvProj;
uniform vec3 lamp0Vec;
uniform vec4 ambientColor;
uniform vec4 diffuseColor;
uniform vec4 smplPointLight;
uniform vec3 smplPointLightPos;
uniform vec2 lengthFogParam;
invariant gl_Position;
out vec4 vColor;
out vec2 vTexCoord0;
out vec2 vTexCoord1;
out float vFog;
out float vPlFog;
out vec3 vEffectColor;
out vec4 vRMapUV;
out vec3 vAmbient;
out vec3 vLightVec;
out vec3 vEyeVec;

void main() {
    gl_Position = worldViewProjection * vec4(aPosition, 1.0);
    vTexCoord0 = aTexCoord0;
    vTexCoord1 = aTexCoord1;
#ifdef USE_TEXOFS
    vTexCoord0 += texOfs0;
    vTexCoord1 += texOfs1;
#endif
    vec3 worldPosition = (world * vec4(aPosition, 1.0)).xyz;
    vec3 eye = worldPosition - camPos;
#ifdef USE_NORMAL
    vec3 n = normalize((worldInverseTranspose * vec4(aNormal, 1.0)).xyz);
#endif
    vAmbient = vec3(0.5);
    vLightVec = vec3(0.1, 0.8, 0.1);
    vEyeVec = eye;
#if defined(USE_BASIC_LIGHT) && defined(USE_NORMAL)
    vec3 lit = clamp(diffuseColor.rgb * dot(-lamp0Vec, n), 0.0, 1.0) + ambientColor.rgb;
    vColor = vec4(min(lit, vec3(1.0)) * aColor.rgb, aColor.a);
#elif defined(UNDER_WATER_TO_SKY)
    vColor = vec4(1.0);
#else
    vColor = aColor;
#endif
    vEffectColor = vec3(0.0);
#ifdef USE_EFFECT_LIGHT
    float range = smplPointLight.w;
    vec3 toLight = smplPointLightPos - worldPosition;
    float distance = length(toLight);
    if (range > 0.0 && distance < range) {
        vec3 c = vec3(smplPointLight.y, smplPointLight.x, smplPointLight.z) * (range - distance) / range;
#ifdef USE_NORMAL
        vEffectColor = max(0.0, dot(normalize(toLight), n)) * c * 0.75 + c * 0.25;
#else
        vEffectColor = c;
#endif
    }
#endif
    vPlFog = 0.0;
#ifdef USE_PLANE_EFFECT
    float h = min(1.0, abs(worldPosition.y));
    vPlFog = (1.0 - min(1.0, h * h)) * 0.5;
#endif
    vFog = 0.0;
#ifdef USE_LENGTH_FOG_EFFECT
    if (lengthFogParam.y > 0.1) {
        float r = min(1.0, length(eye) / lengthFogParam.y);
        vFog = min(1.0, r * r);
    }
#ifdef UNDER_WATER_TO_SKY
    vFog = min(1.0, vFog + aColor.r);
#endif
#endif
#ifdef SKY_SPHERE
    float r = min(1.0, abs(worldPosition.y) / 100.0);
    vFog = 1.0 - min(1.0, r * r);
#endif
    vRMapUV = uvProj * vec4(aPosition, 1.0);
}
