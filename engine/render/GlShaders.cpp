// engine/render/GlShaders.cpp — shader sources: the sun, hemisphere and rim light, fog, blob
// shadows, flowing water, the sky gradient with its sun disc and the interface's quads; and the
// one place that compiles them.
#include "engine/render/GlShaders.h"

#include "engine/render/GlApi.h"

namespace GlShaders {

namespace {

// Holds the GLSL sources and turns them into programs. Link compiles a vertex and a fragment stage
// through Compile, which puts the language version from Prelude in front, and hands back a program
// name, or 0 with the driver's log in error. The surface sources are pieces to be joined: the
// frame block goes before both stages, and the common fragment part goes before the lit, unlit or
// water main. Names and types passed between stages, and the order of the frame block's fields,
// have to agree across the pieces.
GLuint Compile(GLenum kind, Target target, const std::string& body, std::string& error) {
    const std::string source = Prelude(target) + body;
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// GLSL wants the version line before any other code, so sources passed to Link must not carry
// their own. ES has no default float precision in fragment shaders; setting both types to highp
// also makes uniforms shared by the two stages match.
const char* Prelude(Target target) {
    if (target == Target::Desktop33) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// The caller owns the returned program. On failure the shaders made so far are deleted, and error
// holds the log of the step that failed, cut to fit 2048 bytes.
unsigned int Link(Target target, const std::string& vertex, const std::string& fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, target, vertex, error);
    // Skipped when the vertex stage failed, so its log is not overwritten by a second one.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, target, fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so the program keeps working and the shaders
    // go when it does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The fields must keep the order and sizes of the C++ FrameBlock, which is copied in byte for
// byte; whole vec4s and mat4s leave std140 no padding to add. ApplyFog keeps the full colour up to
// the start distance and none of it past the end: with start 50 and end 150, distance 100 gives f
// = 0.5. The max avoids dividing by zero when start and end are equal.
const char* const FrameBlock = R"(
layout(std140) uniform Frame {
    mat4 uView;
    mat4 uProjection;
    mat4 uInverseViewProjection;
    vec4 uCameraPosition;
    vec4 uFogColor;
    vec4 uFogParams;       // start, end, 1 when on
    vec4 uLightDirection;  // the way the light travels
    vec4 uLightColor;
    vec4 uAmbientSky;
    vec4 uAmbientGround;
    vec4 uSkyZenith;
    vec4 uSkyHorizon;
    vec4 uSkyGround;
    vec4 uSunParams;       // cos of the disc's radius, cos of its inner edge
    vec4 uProjectorCount;
    vec4 uProjectorOrigin[16];  // w: near
    vec4 uProjectorRight[16];   // scaled by 1 / radius
    vec4 uProjectorUp[16];      // scaled by 1 / radius
    vec4 uProjectorForward[16]; // w: far
    vec4 uProjectorParams[16];  // strength, softness
};

vec3 ApplyFog(vec3 color, float distance, bool toBlack) {
    if (uFogParams.z < 0.5) return color;
    float f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    return mix(toBlack ? vec3(0.0) : uFogColor.rgb, color, f);
}
)";

// Built once per vertex mode, with VERTEX_MODE defined to the mode's number: software GL runs
// every branch of a shader for each vertex, so each program carries only its own mode's work.
const char* const SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUV2;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uMainST;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec2 vRawUV;
out vec4 vColor;
out float vDistance;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = uNormalMatrix * aNormal;
    vec4 viewPosition;
#if VERTEX_MODE == 1
    viewPosition = uView * world;
    viewPosition.xy += aUV2;
    normal = uCameraPosition.xyz - world.xyz;
#elif VERTEX_MODE == 2
    vec3 tangent = mat3(uModel) * aNormal;
    vec3 toCamera = normalize(uCameraPosition.xyz - world.xyz);
    vec3 side = cross(tangent, toCamera);
    float length2 = dot(side, side);
    side = length2 > 1e-8 ? side * inversesqrt(length2) : vec3(uView[0][0], uView[1][0], uView[2][0]);
    world.xyz += side * aUV2.x;
    viewPosition = uView * world;
    normal = toCamera;
#else
    viewPosition = uView * world;
#endif
    vWorldPosition = world.xyz;
    vNormal = normal;
    vRawUV = aUV;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vColor = aColor;
    vDistance = length(viewPosition.xyz);
    gl_Position = uProjection * viewPosition;
}
)";

// BlobShadow measures r in radii, since the right and up axes are scaled by 1 / radius: with
// softness 0.5 a blob is full up to r = 0.5, half at 0.75 and gone at 1. It fades over the last
// 40% of the far distance, and surfaces turned away from the projector get none. Taking the max
// rather than the sum keeps overlapping blobs from darkening twice. Hemisphere gives the sky
// colour for a normal pointing up, the ground colour for one pointing down and an even mix at the
// side.
const char* const SurfaceFragmentCommon = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec2 vRawUV;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;

uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uMainST;
uniform int uFogToBlack;
uniform int uShadowMask;
uniform int uShadowEnd;  // one past the highest projector of the mask

// A loop of constant bound, left at the mask's end: the driver unrolls it and reads the projectors
// at fixed places, and a draw that no projector reaches runs none of it.
float BlobShadow(vec3 p, vec3 n) {
    float shade = 0.0;
    for (int i = 0; i < 16; ++i) {
        if (i >= uShadowEnd) break;
        if ((uShadowMask & (1 << i)) == 0) continue;
        vec3 d = p - uProjectorOrigin[i].xyz;
        float z = dot(d, uProjectorForward[i].xyz);
        if (z < uProjectorOrigin[i].w || z > uProjectorForward[i].w) continue;
        float r = length(vec2(dot(d, uProjectorRight[i].xyz), dot(d, uProjectorUp[i].xyz)));
        float soft = max(uProjectorParams[i].y, 0.001);
        float disc = 1.0 - smoothstep(1.0 - soft, 1.0, r);
        float fade = 1.0 - smoothstep(0.6, 1.0, z / uProjectorForward[i].w);
        float facing = clamp(-dot(n, uProjectorForward[i].xyz) * 3.0, 0.0, 1.0);
        shade = max(shade, disc * fade * facing * uProjectorParams[i].x);
    }
    return shade;
}

vec3 Hemisphere(vec3 n) { return mix(uAmbientGround.rgb, uAmbientSky.rgb, n.y * 0.5 + 0.5); }

)";

// Normals are flipped on back faces so that surfaces drawn without culling are lit on both sides.
// The blob shadow darkens ambient and sunlight alike, but the rim is added afterwards and stays
// visible in shadow. With power 3, a surface whose normal has a dot product of 0.5 with the view
// direction gets 0.5 cubed, or 0.125, of the rim colour.
const char* const LitFragment = R"(
uniform vec4 uRimColor;
uniform float uRimPower;

void main() {
    vec4 albedo = texture(uMainTex, vUV) * uColor * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection.xyz;
    vec3 toCamera = normalize(uCameraPosition.xyz - vWorldPosition);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 lit = albedo.rgb * (Hemisphere(n) + uLightColor.rgb * diffuse);
    lit *= 1.0 - BlobShadow(vWorldPosition, n);
    if (uRimPower > 0.0) lit += uRimColor.rgb * pow(1.0 - max(dot(n, toCamera), 0.0), uRimPower);
    fragColor = vec4(ApplyFog(lit, vDistance, uFogToBlack != 0), albedo.a);
}
)";

// Ignores light and shadows but still takes fog, which goes to black for additive materials.
const char* const UnlitFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUV) * uColor * vColor;
    fragColor = vec4(ApplyFog(color.rgb, vDistance, uFogToBlack != 0), color.a);
}
)";

// Averages two samples of one texture. The second moves with half the material's offset, so
// changing the offset makes the layers slide over each other, and the constant shift keeps them
// from lining up at rest. Glossiness sets the highlight's exponent between 8 and 160: 0.6 gives 8
// + 152 * 0.6 = 99.2. Blob shadows dim the highlight too, while the horizon colour mixed in at
// grazing angles, at most 35%, is not shaded.
const char* const WaterFragment = R"(
uniform vec4 uSpecColor;
uniform float uGlossiness;
uniform float uFlowScale;

void main() {
    vec2 slowUV = vRawUV * uMainST.xy * uFlowScale + uMainST.zw * 0.5 + vec2(0.37, 0.11);
    vec4 water = mix(texture(uMainTex, vUV), texture(uMainTex, slowUV), 0.5) * uColor * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection.xyz;
    vec3 toCamera = normalize(uCameraPosition.xyz - vWorldPosition);
    float diffuse = max(dot(n, toLight), 0.0) * 0.5 + 0.5;
    vec3 color = water.rgb * (mix(uAmbientGround.rgb, uAmbientSky.rgb, n.y * 0.5 + 0.5) * 0.6 + uLightColor.rgb * diffuse * 0.6);
    float shade = BlobShadow(vWorldPosition, n);
    color *= 1.0 - shade;
    vec3 halfway = normalize(toLight + toCamera);
    float exponent = mix(8.0, 160.0, clamp(uGlossiness, 0.0, 1.0));
    color += uSpecColor.rgb * uLightColor.rgb * pow(max(dot(n, halfway), 0.0), exponent) * (1.0 - shade);
    float fresnel = pow(1.0 - max(dot(n, toCamera), 0.0), 4.0) * 0.35;
    color = mix(color, uSkyHorizon.rgb, fresnel);
    fragColor = vec4(ApplyFog(color, vDistance, false), water.a);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one triangle whose clipped
// part is the whole screen. With z equal to w the depth is 1, the farthest value, so the sky
// passes only where nothing nearer was drawn.
const char* const SkyVertex = R"(
out vec2 vClip;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vClip = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Takes the pixel's point on the far plane back to world space, dividing by w, to get the view
// direction. The two gradients meet at the horizon colour, and the sign test keeps pow from a
// negative base. Cosines grow towards the sun, so sunParams.x, the disc's rim, must be smaller
// than sunParams.y for smoothstep to work.
const char* const SkyFragment = R"(
in vec2 vClip;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition.xyz);
    float h = direction.y;
    vec3 sky = h >= 0.0 ? mix(uSkyHorizon.rgb, uSkyZenith.rgb, pow(h, 0.6))
                        : mix(uSkyHorizon.rgb, uSkyGround.rgb, clamp(pow(-h, 0.35), 0.0, 1.0));
    float toSun = dot(direction, -uLightDirection.xyz);
    float disc = smoothstep(uSunParams.x, uSunParams.y, toSun);
    float glow = pow(max(toSun, 0.0), 48.0) * 0.35;
    vec3 color = sky + uLightColor.rgb * (disc + glow);
    fragColor = vec4(color, 1.0);
}
)";

// Maps positions from 0 to uScreen onto clip space from -1 to 1, with y = 0 at the bottom: on an
// 800 by 600 screen, (400, 150) becomes (0, -0.5). It reads nothing from the frame block.
const char* const UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour tints the texture and scales its alpha, so a plain coloured quad needs a white
// texel to sample.
const char* const UiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace GlShaders
