// A glow running along a label's letters, one letter after the other, in the label's colour lightened.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_timeAngle;
uniform vec4 u_labelColor;
uniform float u_alpha;
uniform vec2 u_letterPos;

void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    float wave = 0.5 + 0.5 * sin(u_timeAngle * 4.0 - u_letterPos.x * 6.0);
    vec3 glow = mix(u_labelColor.rgb, vec3(1.0, 0.93, 0.34), 0.7);
    gl_FragColor = vec4(glow, texColor.a * v_fragmentColor.a * u_alpha * wave * wave * 0.8);
}
