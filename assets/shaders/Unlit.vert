// Surfaces that ignore lights (interface quads, glowing screens).
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
}
