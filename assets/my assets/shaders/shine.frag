// A band of light sweeping diagonally over a picture every few seconds. Measured in frame pixels so
// that the band keeps its width whichever sheet the picture comes from.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_timeAngle;

void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    float sweep = mod(u_timeAngle, 3.0) / 3.0 * 2400.0 - 200.0;
    float along = gl_FragCoord.x + gl_FragCoord.y * 0.5;
    float band = 1.0 - clamp(abs(along - sweep) / 60.0, 0.0, 1.0);
    gl_FragColor = vec4(1.0, 1.0, 1.0, band * 0.55 * texColor.a * v_fragmentColor.a);
}
