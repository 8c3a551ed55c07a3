uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = _Color; }
