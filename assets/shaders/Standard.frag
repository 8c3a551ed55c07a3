// Diffuse plus a soft highlight from up to four lights, ambient or baked light, then fog. Lamps fall
// off towards their range so each leaves a pool of light; a relief map (_BumpMap, when _BumpScale is
// above 0 and the quality level allows it) bends the normal, in a frame worked out from the screen
// derivatives so meshes need no tangents.
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec2 v_LightmapUV;
in float v_ViewDepth;
in float v_Fog;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Glossiness;
uniform vec4 _EmissionColor;
uniform sampler2D _BumpMap;
uniform float _BumpScale;

uniform vec3 u_CameraPos;
uniform vec4 u_Ambient;
uniform int u_LightCount;
uniform vec4 u_LightPos[4];     // xyz position, w type (0 spot, 1 directional, 2 point), 4 more for a window's spot
uniform vec4 u_LightColor[4];   // rgb colour times intensity, w range
uniform vec4 u_LightDir[4];     // xyz direction it shines, w cosine of half the spot angle
uniform int u_UseLightmap;
uniform sampler2D u_Lightmap;
uniform int u_FogMode;          // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 u_FogColor;
uniform vec3 u_FogParams;       // density, start, end
uniform int u_FogPerVertex;     // the vertex shader has worked the fog out already
uniform float u_Specular;       // 0 leaves the highlight out (low quality)
uniform int u_NormalMaps;       // 0 leaves relief maps out (low quality)

out vec4 o_Color;

// How much of a window-shaped spot reaches along `ray` (from the light, unit length): the square the
// cone holds, split into four panes by a cross of bars, with soft edges.
float WindowCookie(vec3 ray, vec4 dirCos) {
    vec3 f = normalize(dirCos.xyz);
    vec3 side = abs(f.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : normalize(cross(f, vec3(0.0, 1.0, 0.0)));
    vec3 up = cross(side, f);
    float z = dot(ray, f);
    if (z <= 0.0) return 0.0;
    float c = clamp(dirCos.w, 0.01, 0.9999);
    float tanHalf = sqrt(1.0 - c * c) / c;
    // -1..1 across the window, square and inside the cone.
    vec2 p = abs(vec2(dot(ray, side), dot(ray, up)) / (z * tanHalf * 0.7071));
    float frame = (1.0 - smoothstep(0.9, 1.0, p.x)) * (1.0 - smoothstep(0.9, 1.0, p.y));
    float bars = smoothstep(0.05, 0.09, p.x) * smoothstep(0.05, 0.09, p.y);
    return frame * bars;
}

// The surface normal bent by the relief map's tangent-space normal.
vec3 Relief(vec3 n) {
    vec3 dp1 = dFdx(v_WorldPos), dp2 = dFdy(v_WorldPos);
    vec2 duv1 = dFdx(v_UV), duv2 = dFdy(v_UV);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    vec3 m = texture(_BumpMap, v_UV).xyz * 2.0 - 1.0;
    m.xy *= _BumpScale;
    return normalize(mat3(t * scale, b * scale, n) * m);
}

void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color;
    vec3 n = normalize(v_Normal);
    if (u_NormalMaps != 0 && _BumpScale > 0.0) n = Relief(n);
    vec3 toEye = normalize(u_CameraPos - v_WorldPos);
    // The night's ambient comes a little more from above, so floors, walls and ceilings read apart.
    vec3 light = u_UseLightmap != 0 ? texture(u_Lightmap, v_LightmapUV).rgb : u_Ambient.rgb * (0.8 + 0.3 * n.y);
    vec3 specular = vec3(0.0);
    float shininess = mix(4.0, 128.0, clamp(_Glossiness, 0.0, 1.0));
    for (int i = 0; i < 4; ++i) {
        if (i >= u_LightCount) break;
        vec3 l;
        float atten = 1.0;
        int code = int(u_LightPos[i].w + 0.5);
        int type = code - (code >= 4 ? 4 : 0);
        if (type == 1) {
            l = -normalize(u_LightDir[i].xyz);
        } else {
            vec3 d = u_LightPos[i].xyz - v_WorldPos;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = dist / max(u_LightColor[i].w, 1e-4);
            // A window that reaches 0 at the range, over a bulb's falling-off, bright under the lamp.
            float window = clamp(1.0 - r * r, 0.0, 1.0);
            atten = window * window * 3.0 / (1.0 + 10.0 * r * r);
            if (type == 0) {
                float c = dot(-l, normalize(u_LightDir[i].xyz));
                atten *= code >= 4 ? WindowCookie(-l, u_LightDir[i]) : smoothstep(u_LightDir[i].w, mix(u_LightDir[i].w, 1.0, 0.2), c);
            }
        }
        float diffuse = max(dot(n, l), 0.0);
        light += u_LightColor[i].rgb * diffuse * atten;
        if (diffuse > 0.0 && u_Specular > 0.0)
            specular += u_LightColor[i].rgb * atten * _Glossiness * 0.25 * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess);
    }
    vec3 colour = albedo.rgb * light + specular + _EmissionColor.rgb;
    if (u_FogMode != 0 && u_FogPerVertex != 0) {
        colour = mix(u_FogColor.rgb, colour, v_Fog);
    } else if (u_FogMode != 0) {
        float z = v_ViewDepth;
        float f;
        if (u_FogMode == 1) f = (u_FogParams.z - z) / max(u_FogParams.z - u_FogParams.y, 1e-4);
        else if (u_FogMode == 2) f = exp(-u_FogParams.x * z);
        else f = exp(-(u_FogParams.x * z) * (u_FogParams.x * z));
        colour = mix(u_FogColor.rgb, colour, clamp(f, 0.0, 1.0));
    }
    o_Color = vec4(colour, albedo.a);
}
