#version 130
// Per-pixel lighting: up to eight lamps, ambient, rim light, colour and fog.
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform mat4 uMtxTex0;
uniform vec4 ambientColor;
uniform vec3 rimColor;
uniform float rimPower;
uniform vec4 depthFogColor;
uniform int lampCount;
uniform vec3 lampPos[8];
uniform vec3 lampVec[8];
uniform vec4 lampDiffuse[8];
uniform vec4 lampAmbient[8];
uniform vec4 lampSupecular1[8];
uniform vec4 lampSupecular2[8];
uniform vec4 lampAttnParam[8];
uniform vec3 lampSpotParam[8];
uniform vec4 mulColor;
uniform vec3 addColor;
in vec4 vColor;
centroid in vec2 vTexCoord0;
in float vFog;
in vec3 vWorldNormal;
in vec3 vWorldPosition;
in vec3 vEyeVec;
out vec4 fColor;

void main() {
    vec2 uv = vTexCoord0;
    vec4 c = texture(tex0, uv);
    c.a *= texture(tex1, uv).r;
    vec3 V = normalize(vEyeVec);
    vec3 N = normalize(vWorldNormal);
    vec3 L = vec3(0.0);
    vec3 S = vec3(0.0);
    int count = min(lampCount, 8);
    for (int i = 0; i < count; ++i) {
        vec3 p = vWorldPosition - lampPos[i];
        float d = length(p);
        vec3 l = lampVec[i];
        float s = dot(normalize(p), l);
        vec3 spot = lampSpotParam[i];
        vec4 attn = lampAttnParam[i];
        float t = 0.0;
        if (s >= spot.x) {
            t = 1.0 + clamp(attn.w * d, -1.0, 0.0);
            t = t / min(attn.x + attn.y * d + attn.z * d * d, 1.0);
            if (s < spot.y) t *= pow((s - spot.x) / (spot.y - spot.x), spot.z);
        }
        float k = dot(N, -l);
        if (k > 0.0) {
            float s1 = max(dot(-V, normalize(reflect(-l, N))), 0.0);
            vec3 h = normalize(l + V);
            float s2 = max(dot(-N, h), 0.0);
            S += clamp(t * pow(s1, lampSupecular1[i].a * 16.0) * lampSupecular1[i].rgb, 0.0, 1.0);
            S += clamp(t * pow(s2, lampSupecular2[i].a * 16.0) * lampSupecular2[i].rgb, 0.0, 1.0);
        }
        L += t * (lampAmbient[i].rgb + clamp(k, 0.0, 1.0) * lampDiffuse[i].rgb);
    }
    c.rgb *= clamp(ambientColor.rgb + L, 0.0, 1.0) + S;
    c.rgb += clamp(rimColor * pow(clamp(1.0 - dot(-V, N), 0.0, 1.0), rimPower), 0.0, 1.0);
    c = c * vColor * mulColor;
    c.rgb += addColor;
    c.rgb = mix(c.rgb, depthFogColor.rgb, depthFogColor.a * vFog);
    fColor = c;
}
