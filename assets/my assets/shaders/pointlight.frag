// A point light over a normal map: the picture at the ambient colour, brightened where its surface
// faces the light, fading to nothing at the cutoff radius. Positions are in the sprite's points.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_normals;
uniform vec3 u_lightPos;
uniform vec2 u_contentSize;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;
uniform float u_brightness;
uniform float u_cutoffRadius;
uniform float u_halfRadius;
uniform vec2 u_spritePosInSheet;
uniform vec2 u_spriteSizeRelToSheet;
uniform int u_spriteRotated;
uniform vec2 u_spriteOffset;

void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    // Where this pixel lies in the untrimmed upright picture, 0..1 from its top-left corner: sheet
    // frames may be trimmed and stored turned a quarter clockwise.
    vec2 stored = (v_texCoord - u_spritePosInSheet + u_spriteOffset) / u_spriteSizeRelToSheet;
    vec2 uv = u_spriteRotated == 1 ? vec2(stored.y, 1.0 - stored.x) : stored;
    vec3 normal = normalize(texture2D(u_normals, uv).rgb * 2.0 - 1.0);
    vec3 position = vec3(uv.x * u_contentSize.x, (1.0 - uv.y) * u_contentSize.y, 0.0);
    vec3 toLight = u_lightPos - position;
    float falloff = clamp(1.0 - length(toLight) / u_cutoffRadius, 0.0, 1.0);
    // Shaped so that the light keeps half its strength at the half radius.
    float exponent = log(0.5) / log(1.0 - u_halfRadius);
    float attenuation = falloff > 0.0 ? pow(falloff, exponent) : 0.0;
    float diffuse = max(dot(normal, normalize(toLight)), 0.0);
    vec3 light = u_ambientColor + u_lightColor * (diffuse * u_brightness * attenuation);
    // Past full light the colours saturate towards a highlight.
    gl_FragColor = vec4(texColor.rgb * light, texColor.a) * v_fragmentColor;
}
