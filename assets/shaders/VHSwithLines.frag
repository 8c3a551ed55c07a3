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

// Whole texels, unfiltered: the pass reads its source at its own size, and unfiltered reads cost a
// software renderer (and a small phone GPU) far less.
vec3 Tape(vec2 uv) {
    ivec2 size = textureSize(_MainTex, 0);
    uv.y = fract(uv.y + _OffsetPosY);
    // A ripple of a pixel or so, its phase carried along by the noise walk.
    // A triangle wave rather than a sine: on a software renderer the sine alone costs a fifth of the pass.
    float phase = fract((uv.y * _OffsetDistortion + _OffsetNoiseY * 40.0) * 0.15915494);
    uv.x += (abs(phase - 0.5) * 4.0 - 1.0) * 0.0007;
    ivec2 p = ivec2(clamp(int(uv.x * float(size.x)), 0, size.x - 1), min(int(uv.y * float(size.y)), size.y - 1));
    int apart = int(_OffsetColor * float(size.x) + 0.5);
    float r = texelFetch(_MainTex, ivec2(min(p.x + apart, size.x - 1), p.y), 0).r;
    float g = texelFetch(_MainTex, p, 0).g;
    float b = texelFetch(_MainTex, ivec2(max(p.x - apart, 0), p.y), 0).b;
    vec3 c = vec3(r, g, b);
    // The noise picture stretched along the lines, as tape noise runs, wrapping both ways.
    ivec2 ns = textureSize(_SecondaryTex, 0);
    vec2 nuv = fract(vec2(uv.x * 0.5 + _OffsetNoiseX, uv.y * 2.0 + _OffsetNoiseY));
    vec3 n = texelFetch(_SecondaryTex, min(ivec2(nuv * vec2(ns)), ns - 1), 0).rgb;
    c += (n.r - 0.5) * 0.3 * _Intensity;
    c = mix(c, vec3(0.85), n.g * 0.6 * _Intensity);
    return c;
}

// Scan lines across the picture: one row in every _ScanLines rows of the image takes their colour.
uniform vec4 _ScanLinesColor;
uniform float _ScanLines;

void main() {
    vec3 c = Tape(v_UV);
    int every = max(int(_ScanLines), 1);
    float line = int(gl_FragCoord.y) % every == 0 ? 1.0 : 0.0;
    o_Color = vec4(mix(c, _ScanLinesColor.rgb, _ScanLinesColor.a * line), 1.0);
}
