// A yellow glow running along a label's letters, one letter after the other.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_timeAngle;
uniform float u_alpha;
uniform vec2 u_letterPos;

void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    float wave = 0.5 + 0.5 * sin(u_timeAngle * 4.0 - u_letterPos.x * 6.0);
    gl_FragColor = vec4(0.996, 0.933, 0.337, texColor.a * v_fragmentColor.a * u_alpha * wave * wave * 0.9);
}
