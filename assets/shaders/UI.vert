// Interface quads: screen pixels in, the colour in the normal (rgb) and the second uv (alpha).
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec2 a_UV2;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = vec4(a_Normal, a_UV2.x);
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
}
