// A worn tape: the picture jitters up and down by _OffsetPosY (wrapping, as a rolling picture does), the
// lines ripple sideways at _OffsetDistortion, red and blue drift _OffsetColor apart, and the noise
// picture (_SecondaryTex), read at a place that moves every image, lays grain and bright dropouts on top.
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _SecondaryTex;
uniform float _OffsetNoiseX;
uniform float _OffsetNoiseY;
uniform float _OffsetPosY;
uniform float _OffsetColor;
uniform float _OffsetDistortion;
uniform float _Intensity;
out vec4 o_Color;

vec3 Tape(vec2 uv) {
    uv.y = fract(uv.y + _OffsetPosY);
    // A ripple of a pixel or so, its phase carried along by the noise walk.
    uv.x += sin(uv.y * _OffsetDistortion + _OffsetNoiseY * 40.0) * 0.0007;
    float r = texture(_MainTex, vec2(uv.x + _OffsetColor, uv.y)).r;
    float g = texture(_MainTex, uv).g;
    float b = texture(_MainTex, vec2(uv.x - _OffsetColor, uv.y)).b;
    vec3 c = vec3(r, g, b);
    // The noise picture stretched along the lines, as tape noise runs.
    vec3 n = texture(_SecondaryTex, vec2(uv.x * 0.5 + _OffsetNoiseX, uv.y * 2.0 + _OffsetNoiseY)).rgb;
    c += (n.r - 0.5) * 0.3 * _Intensity;
    c = mix(c, vec3(0.85), n.g * 0.6 * _Intensity);
    return c;
}

void main() { o_Color = vec4(Tape(v_UV), 1.0); }
