in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color;
    // Without blending (a backend that cannot) clear texels would paint boxes around glyphs.
    if (c.a < 0.004) discard;
    o_Color = c;
}
