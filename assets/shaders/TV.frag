// An old television: a slightly curved screen, pixels resScale screen pixels wide, and scan lines whose
// edges are as hard as hardScan is negative (0 for none). Outside the curved glass is black.
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float hardScan;
uniform float resScale;
out vec4 o_Color;

void main() {
    vec2 uv = v_UV * 2.0 - 1.0;
    uv *= 1.0 + vec2(uv.y * uv.y * 0.03, uv.x * uv.x * 0.04);
    uv = uv * 0.5 + 0.5;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
        o_Color = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec2 cells = vec2(textureSize(_MainTex, 0)) / max(resScale, 1.0);
    vec2 cell = uv * cells;
    vec3 c = texture(_MainTex, (floor(cell) + 0.5) / cells).rgb;
    float d = fract(cell.y) - 0.5;
    c *= exp2(hardScan * d * d);
    o_Color = vec4(c, 1.0);
}
