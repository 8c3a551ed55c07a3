// The tape passes' quad. Everything that is the same for the whole image (the ripple's pace and phase,
// how far the colours drift, the noise's strength, the scan lines' colour and spacing) is worked out here
// once and handed on flat, and what is linear across the screen is interpolated: a software renderer
// pays for every operation of the fragment shader once a pixel, uniform or not.
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform sampler2D _MainTex;
uniform sampler2D _SecondaryTex;
uniform float _OffsetNoiseX;
uniform float _OffsetNoiseY;
uniform float _OffsetPosY;
uniform float _OffsetColor;
uniform float _OffsetDistortion;
uniform float _Intensity;
uniform vec4 _ScanLinesColor;
uniform float _ScanLines;
// x: the source column before the ripple, y: the height on the picture before it wraps (the jitter and
// roll), z: the noise picture's column.
out vec3 v_Tape;
// x, y: the ripple's phase per picture height and at its foot (in turns); z: the ripple from trough to
// crest in source columns; w: how many columns red and blue drift from green.
flat out vec4 v_Ripple;
// x, y: the grain's scale and offset; z: the dropouts' scale; w: the noise picture's row at the foot.
flat out vec4 v_Noise;
// rgb: the lines' colour already weighed by their alpha, a: what they leave of the picture.
flat out vec4 v_Scan;
flat out float v_Every;  // 1 / the rows from one scan line to the next
flat out ivec4 v_Sizes;  // the source's and the noise picture's

void main() {
    v_Sizes = ivec4(textureSize(_MainTex, 0), textureSize(_SecondaryTex, 0));
    float width = float(v_Sizes.x);
    // A ripple of a pixel or so either way; a triangle wave rather than a sine (on a software renderer
    // the sine alone costs a fifth of the pass), its phase carried along by the noise walk.
    v_Tape = vec3((a_UV.x - 0.0007) * width, a_UV.y + _OffsetPosY, a_UV.x * 0.5 + _OffsetNoiseX);
    v_Ripple = vec4(_OffsetDistortion * 0.15915494, _OffsetNoiseY * 40.0 * 0.15915494, 0.0028 * width,
                    float(int(_OffsetColor * width + 0.5)));
    v_Noise = vec4(0.3 * _Intensity, -0.15 * _Intensity, 0.6 * _Intensity, _OffsetNoiseY);
    v_Scan = vec4(_ScanLinesColor.rgb * _ScanLinesColor.a, 1.0 - _ScanLinesColor.a);
    v_Every = 1.0 / float(max(int(_ScanLines), 1));
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
