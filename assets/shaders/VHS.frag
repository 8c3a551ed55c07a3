// A worn tape: the picture jitters up and down by _OffsetPosY (wrapping, as a rolling picture does), the
// lines ripple sideways at _OffsetDistortion, red and blue drift _OffsetColor apart, and the noise
// picture (_SecondaryTex), read at a place that moves every image, lays grain and bright dropouts on top.
// What is the same for every pixel comes worked out from VHS.vert.
in vec3 v_Tape;
flat in vec4 v_Ripple;
flat in vec4 v_Noise;
flat in ivec4 v_Sizes;
uniform sampler2D _MainTex;
uniform sampler2D _SecondaryTex;
out vec4 o_Color;

// Whole texels, unfiltered: unfiltered reads cost a software renderer (and a small phone GPU) far less,
// and stretched over the screen (from Medio's smaller image) the tape's blur hides their steps.
vec3 Tape() {
    ivec2 size = v_Sizes.xy;
    float y = fract(v_Tape.y);
    float x = v_Tape.x + abs(fract(y * v_Ripple.x + v_Ripple.y) - 0.5) * v_Ripple.z;
    ivec2 p = ivec2(clamp(int(x), 0, size.x - 1), min(int(y * float(size.y)), size.y - 1));
    int apart = int(v_Ripple.w);
    float r = texelFetch(_MainTex, ivec2(min(p.x + apart, size.x - 1), p.y), 0).r;
    float g = texelFetch(_MainTex, p, 0).g;
    float b = texelFetch(_MainTex, ivec2(max(p.x - apart, 0), p.y), 0).b;
    // The noise picture stretched along the lines, as tape noise runs, wrapping both ways.
    ivec2 ns = v_Sizes.zw;
    vec2 nuv = fract(vec2(v_Tape.z, y * 2.0 + v_Noise.w));
    vec2 n = texelFetch(_SecondaryTex, min(ivec2(nuv * vec2(ns)), ns - 1), 0).rg;
    float dropout = n.g * v_Noise.z;
    return (vec3(r, g, b) + (n.r * v_Noise.x + v_Noise.y)) * (1.0 - dropout) + 0.85 * dropout;
}

void main() { o_Color = vec4(Tape(), 1.0); }
