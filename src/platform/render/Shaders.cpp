/*
 * Keeps the GLSL sources for surfaces, shadow depth, sky and canvas, and turns them into linked
 * programs with their uniform locations looked up once. Programs::Build passes each vertex and
 * fragment pair through Link, which compiles both stages, links them and fixes the sampler units
 * and the frame block binding. A failure is logged and shows up as a zero id, and Build carries on
 * with the rest, so one run reports each broken program. A GL context must be current for building
 * and releasing.
 */
#include "platform/render/Shaders.h"

#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Platform::Gpu {
namespace {

// GLSL ES accepts the version directive only at the very start of a shader, so this is a part of
// its own that goes ahead of the defines. The raw strings below open with a newline and could not
// carry it.
constexpr const char* Version = "#version 300 es\n";

/// What the render system writes once a camera (RenderSystem.cpp mirrors it as FrameBlock).
constexpr const char* FrameBlock = R"(
layout(std140) uniform FrameData {
    mat4 ViewProjection;
    mat4 ShadowMatrix;
    vec4 CameraPosition;
    vec4 TowardSun;      // w: 1 when a sun shines
    vec4 SunColor;
    vec4 AmbientSky;
    vec4 AmbientEquator;
    vec4 AmbientGround;
    vec4 FogColor;
    vec4 FogParams;      // mode (0 none, 1 linear, 2 exp, 3 exp squared), start, end, density
    vec4 ShadowParams;   // strength (0: no shadows), normal offset in metres, filter step in texels, one texel
    vec4 ShadowRange;    // depth bias, fade start, fade end
    vec4 Misc;           // exposure
} frame;
)";

// Shared by the five surface programs. Normals have their own matrix because the model matrix
// would tilt them off the surface under uneven scale. The texture coordinates are scaled and then
// shifted: with tiling 2 and offset 0.5, a u of 0.25 becomes 1.0. The lightmap coordinates go
// through the same sum with their own scale and offset.
constexpr const char* SurfaceVertex = R"(
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTilingOffset;
uniform vec4 uLightmapScaleOffset;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv2;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec2 vUv2;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTilingOffset.xy + uTilingOffset.zw;
    vColor = aColor;
    vUv2 = aUv2 * uLightmapScaleOffset.xy + uLightmapScaleOffset.zw;
    gl_Position = frame.ViewProjection * world;
}
)";

// One body whose define picks the ending. Lamp light fades as (1 - x²)², with x the distance over
// the range: 0.5625 at half range and zero at the full range. Spots are told from point lights by
// the outer cosine, since a real cosine never falls below -1 and so -2 is free as a marker. A
// smoothness of 0.5 gives an exponent of 2^6 = 64. Points outside the shadow map count as lit.
// Emission is added after exposure, so exposure does not scale it. The light arrays hold 8
// entries, and the loop bound must change with them.
constexpr const char* SurfaceFragment = R"(
uniform sampler2D uMainTexture;
uniform highp sampler2DShadow uShadowMap;
uniform sampler2D uLightmap;
uniform float uLightmapOn;
uniform vec4 uTint;
uniform vec3 uEmission;
uniform vec2 uSurface;          // smoothness, metallic
uniform float uReceiveShadows;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, w: range
uniform vec4 uLightColor[8];      // radiance, w: cosine of the inner cone
uniform vec4 uLightDirection[8];  // where a spot points, w: cosine of the outer cone (-2 for a point light)
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec2 vUv2;
out vec4 fragColor;

/// The baked light of a lightmapped surface, white for the rest.
vec3 BakedLight() { return uLightmapOn > 0.5 ? texture(uLightmap, vUv2).rgb : vec3(1.0); }

float FogVisibility(float d) {
    int mode = int(frame.FogParams.x + 0.5);
    if (mode == 1) {
        float span = frame.FogParams.z - frame.FogParams.y;
        if (span <= 0.0) return d < frame.FogParams.y ? 1.0 : 0.0;
        return clamp((frame.FogParams.z - d) / span, 0.0, 1.0);
    }
    if (mode == 2) return clamp(exp(-frame.FogParams.w * d), 0.0, 1.0);
    if (mode == 3) {
        float x = frame.FogParams.w * d;
        return clamp(exp(-x * x), 0.0, 1.0);
    }
    return 1.0;
}

#ifdef LIT
float SunShadow(vec3 world, vec3 normal, float distanceToCamera) {
    if (frame.ShadowParams.x <= 0.0 || uReceiveShadows < 0.5) return 1.0;
    vec4 at = frame.ShadowMatrix * vec4(world + normal * frame.ShadowParams.y, 1.0);
    vec3 p = at.xyz / at.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= frame.ShadowRange.x;
    float step = frame.ShadowParams.z * frame.ShadowParams.w;
    float lit = 0.0;
    if (step <= 0.0) {
        lit = texture(uShadowMap, p);
    } else {
        // Four filtered taps on the corners of a square a little over two texels wide: each compares a 2 x 2 block
        // and blends it, so together they give an even ramp about four texels wide, without noise. Every tap is
        // dear on a software rasteriser.
        float d = 0.75 * step;
        lit = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
        lit *= 0.25;
    }
    lit = mix(lit, 1.0, smoothstep(frame.ShadowRange.y, frame.ShadowRange.z, distanceToCamera));
    return mix(1.0, lit, frame.ShadowParams.x);
}
#endif

void main() {
    vec4 albedo = texture(uMainTexture, vUv) * uTint * vColor;
    vec3 toCamera = frame.CameraPosition.xyz - vWorld;
    float dist = length(toCamera);
#if defined(LIT)
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = toCamera / max(dist, 1e-4);
    float shininess = exp2(10.0 * uSurface.x + 1.0);
    float highlight = (shininess + 8.0) / 8.0;
    vec3 f0 = mix(vec3(0.04), albedo.rgb, uSurface.y);
    vec3 base = albedo.rgb * (1.0 - 0.9 * uSurface.y);
    vec3 diffuse = n.y >= 0.0 ? mix(frame.AmbientEquator.rgb, frame.AmbientSky.rgb, n.y)
                              : mix(frame.AmbientEquator.rgb, frame.AmbientGround.rgb, -n.y);
    vec3 specular = vec3(0.0);
    if (frame.TowardSun.w > 0.5) {
        vec3 l = frame.TowardSun.xyz;
        float ndl = max(dot(n, l), 0.0);
        // A face turned from the sun gets none of its light, so it needs no shadow look-up.
        if (ndl > 0.0) {
            vec3 radiance = frame.SunColor.rgb * SunShadow(vWorld, n, dist);
            diffuse += radiance * ndl;
            specular += radiance * (f0 * highlight * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * ndl);
        }
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float d = length(toLight);
        float x = d / uLightPosition[i].w;
        if (x >= 1.0) continue;
        vec3 l = toLight / max(d, 1e-4);
        float fall = 1.0 - x * x;
        float reach = fall * fall;
        if (uLightDirection[i].w > -1.5) {
            reach *= smoothstep(uLightDirection[i].w, uLightColor[i].w, dot(-l, uLightDirection[i].xyz));
        }
        float ndl = max(dot(n, l), 0.0);
        vec3 radiance = uLightColor[i].rgb * reach;
        diffuse += radiance * ndl;
        specular += radiance * (f0 * highlight * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * ndl);
    }
    vec3 color = (base * diffuse + specular) * BakedLight() * frame.Misc.x + uEmission;
    fragColor = vec4(mix(frame.FogColor.rgb, color, FogVisibility(dist)), 1.0);
#elif defined(UNLIT)
    fragColor = vec4(mix(frame.FogColor.rgb, albedo.rgb * BakedLight() + uEmission, FogVisibility(dist)), 1.0);
#elif defined(TRANSPARENT)
    fragColor = vec4(mix(frame.FogColor.rgb, albedo.rgb + uEmission, FogVisibility(dist)), albedo.a);
#elif defined(ADDITIVE)
    // Premultiplied and added; fog fades it out rather than tinting it.
    fragColor = vec4((albedo.rgb + uEmission) * albedo.a * FogVisibility(dist), 0.0);
#elif defined(TEXT)
    float d = texture(uMainTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    vec4 inside = uTint * vColor;
    vec4 c = vec4(inside.rgb, inside.a * fill);
    if (uOutlineWidth > 0.0) {
        float edge = smoothstep(0.5 - uOutlineWidth - w, 0.5 - uOutlineWidth + w, d);
        c = vec4(mix(uOutlineColor.rgb, inside.rgb, fill), mix(uOutlineColor.a * edge, inside.a, fill));
    }
    fragColor = vec4(mix(frame.FogColor.rgb, c.rgb, FogVisibility(dist)), c.a);
#endif
}
)";

// Reads only the position. The matrix comes from a uniform of its own instead of the frame block,
// so this program links without that block. The brackets apply the model matrix to the point
// first, which costs two matrix-by-vector products and no matrix-by-matrix one.
constexpr const char* DepthVertex = R"(
uniform mat4 uModel;
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// OpenGL ES needs a fragment stage in each program, even when only depth is wanted. Depth is
// written by the fixed pipeline, so the body stays empty and there is no colour output.
constexpr const char* DepthFragment = R"(
void main() {}
)";

// Positions arrive already in clip space, from -1 to 1, and pass on as vNdc for the fragment stage
// to turn into a view direction. With z and w both 1 the depth comes out as exactly 1, the same as
// a buffer cleared to the far plane, so the depth test has to accept equal values for the sky to
// show.
constexpr const char* SkyVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition;
    gl_Position = vec4(aPosition, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)";

// RenderSettings::SkyColor does the same sums on the processor; keep the two in step.
constexpr const char* SkyFragment = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec4 uShape[2];  // falloff, disc outer cosine, disc inner cosine, disc brightness; glow, glow falloff
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float k = uShape[0].x;
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, 1.0 - pow(1.0 - clamp(dir.y, 0.0, 1.0), k))
                          : mix(uHorizon, uBottom, 1.0 - pow(1.0 - clamp(-dir.y, 0.0, 1.0), k));
    float cosAngle = dot(dir, uTowardSun);
    float glow = uShape[1].x * pow(max(cosAngle, 0.0), uShape[1].y);
    float disc = smoothstep(uShape[0].y, uShape[0].z, cosAngle) * uShape[0].w;
    fragColor = vec4(clamp(c + uSunColor * (glow + disc), 0.0, 1.0), 1.0);
}
)";

// Positions are pixels from the bottom left. On a 1280 x 720 screen the point (640, 180) maps to
// (0, -0.5). Location 1, the normal in the surface layout, is left out, while the uv and colour
// keep the same numbers as there.
constexpr const char* UiVertexSource = R"(
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In the text variant the red channel is a distance field with the glyph's edge at 0.5. A positive
// uSoftness replaces the measured screen-space slope: 0.2 gives w = 0.15, a ramp from 0.35 to
// 0.65. The floor of 1e-4 keeps the two smoothstep edges apart, as the result is undefined when
// they meet. Unlike surface text, there is no fog or outline here.
constexpr const char* UiFragmentSource = R"(
uniform sampler2D uMainTexture;
uniform float uSoftness;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef TEXT
    float d = texture(uMainTexture, vUv).r;
    float w = max((uSoftness > 0.0 ? uSoftness : fwidth(d)) * 0.75, 1e-4);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
#else
    fragColor = texture(uMainTexture, vUv) * vColor;
#endif
}
)";

// Joins the parts in order into one source and compiles it. The null length array makes GL read
// each part up to its terminating zero, so the parts must be ordinary C strings. Returns a shader
// the caller has to delete, or 0 once the error is logged and the shader deleted.
GLuint Compile(GLenum stage, const std::vector<const char*>& parts, const char* what) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A longer log is cut to fit, terminator included.
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Log::ErrorFormat("The {0} {1} shader does not compile: {2}", what,
                         stage == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds one program from a vertex and a fragment body. The defines go to both stages and must end
// in a newline, or the precision statement would run on into the directive. Returns an id the
// caller owns, or 0 on failure; on success the program is also left current.
GLuint Link(const std::string& defines, const char* vertex, const char* fragment, bool frameBlock, const char* what) {
    const char* block = frameBlock ? FrameBlock : "";
    // The fragment stage has no default float precision in GLSL ES, and its default for int is
    // lower than the vertex stage's. Giving both stages the same statement also keeps uniforms
    // they share, such as those in the frame block, from differing in precision, which would fail
    // the link.
    const char* precision = "precision highp float;\nprecision highp int;\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, {Version, defines.c_str(), precision, block, vertex}, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, {Version, defines.c_str(), precision, block, fragment}, what);
    // Both stages are compiled before this test, so errors in either are logged together.
    // Whichever one succeeded is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, a shader is only marked for deletion; it goes away with the program. Doing
    // this before the status check covers both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Log::ErrorFormat("The {0} shader does not link: {1}", what, text);
        glDeleteProgram(program);
        return 0;
    }
    // The block's binding is program state, so setting it once after linking is enough. A single
    // buffer bound at FrameBinding then feeds all the surface programs.
    if (frameBlock) {
        GLuint index = glGetUniformBlockIndex(program, "FrameData");
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, FrameBinding);
    }
    // glUniform1i writes to the current program, so it has to be made current first. The sampler
    // units stay stored in the program, and drawing need only bind textures to those units.
    glUseProgram(program);
    GLint mainTexture = glGetUniformLocation(program, "uMainTexture");
    if (mainTexture >= 0) glUniform1i(mainTexture, MainUnit);
    // Samplers start out on unit 0. The shadow map needs a unit apart from the plain textures,
    // because GL refuses a draw in which samplers of different types use the same unit.
    GLint shadowMap = glGetUniformLocation(program, "uShadowMap");
    if (shadowMap >= 0) glUniform1i(shadowMap, ShadowUnit);
    GLint lightmap = glGetUniformLocation(program, "uLightmap");
    if (lightmap >= 0) glUniform1i(lightmap, LightmapUnit);
    return program;
}

}  // namespace

// Returns true only when all the programs linked; after a false result the ones that did link keep
// their ids. The ids are overwritten without deleting what they held, so call Release before
// building again.
bool Programs::Build() {
    // Entry i of Defines, of Names and of surfaces belong together, so the three must keep the
    // same order and surfaces may not outgrow these lists.
    static constexpr const char* Defines[5] = {"#define LIT 1\n", "#define UNLIT 1\n", "#define TRANSPARENT 1\n",
                                               "#define ADDITIVE 1\n", "#define TEXT 1\n"};
    static constexpr const char* Names[5] = {"lit", "unlit", "transparent", "additive", "text"};
    bool ok = true;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        SurfaceProgram& p = surfaces[i];
        p.Id = Link(Defines[i], SurfaceVertex, SurfaceFragment, true, Names[i]);
        if (!p.Id) {
            ok = false;
            continue;
        }
        // A uniform that the chosen branch never reads may be dropped by the compiler and then has
        // location -1, as with uLightCount in the unlit program. The glUniform calls ignore -1, so
        // setting it does no harm.
        p.Model = glGetUniformLocation(p.Id, "uModel");
        p.NormalMatrix = glGetUniformLocation(p.Id, "uNormalMatrix");
        p.TilingOffset = glGetUniformLocation(p.Id, "uTilingOffset");
        p.Tint = glGetUniformLocation(p.Id, "uTint");
        p.Emission = glGetUniformLocation(p.Id, "uEmission");
        p.Surface = glGetUniformLocation(p.Id, "uSurface");
        p.ReceiveShadows = glGetUniformLocation(p.Id, "uReceiveShadows");
        p.LightCount = glGetUniformLocation(p.Id, "uLightCount");
        // For an array this is the location of the first element. The three light arrays can each
        // be filled with one glUniform4fv call and a count of up to 8.
        p.LightPosition = glGetUniformLocation(p.Id, "uLightPosition");
        p.LightColor = glGetUniformLocation(p.Id, "uLightColor");
        p.LightDirection = glGetUniformLocation(p.Id, "uLightDirection");
        p.OutlineColor = glGetUniformLocation(p.Id, "uOutlineColor");
        p.OutlineWidth = glGetUniformLocation(p.Id, "uOutlineWidth");
        p.LightmapOn = glGetUniformLocation(p.Id, "uLightmapOn");
        p.LightmapScaleOffset = glGetUniformLocation(p.Id, "uLightmapScaleOffset");
    }
    depth.Id = Link("", DepthVertex, DepthFragment, false, "shadow depth");
    if (depth.Id) {
        depth.Model = glGetUniformLocation(depth.Id, "uModel");
        depth.ViewProjection = glGetUniformLocation(depth.Id, "uViewProjection");
    }
    sky.Id = Link("", SkyVertex, SkyFragment, false, "sky");
    if (sky.Id) {
        sky.InverseViewProjection = glGetUniformLocation(sky.Id, "uInverseViewProjection");
        sky.Top = glGetUniformLocation(sky.Id, "uTop");
        sky.Horizon = glGetUniformLocation(sky.Id, "uHorizon");
        sky.Bottom = glGetUniformLocation(sky.Id, "uBottom");
        sky.TowardSun = glGetUniformLocation(sky.Id, "uTowardSun");
        sky.SunColor = glGetUniformLocation(sky.Id, "uSunColor");
        // This is an array of two vec4, so a count of 2 from this location fills both.
        sky.Shape = glGetUniformLocation(sky.Id, "uShape");
    }
    // With no define the image branch is compiled. It never reads uSoftness, so that location may
    // be -1 for images.
    uiImage.Id = Link("", UiVertexSource, UiFragmentSource, false, "canvas image");
    uiText.Id = Link("#define TEXT 1\n", UiVertexSource, UiFragmentSource, false, "canvas text");
    for (UiProgram* p : {&uiImage, &uiText}) {
        if (!p->Id) continue;
        p->Screen = glGetUniformLocation(p->Id, "uScreen");
        p->Softness = glGetUniformLocation(p->Id, "uSoftness");
    }
    // Link leaves its last program current, so the binding is cleared before returning.
    glUseProgram(0);
    return ok && depth.Id && sky.Id && uiImage.Id && uiText.Id;
}

// Deletes what Build made and zeroes the ids, so a second call finds nothing to delete and Build
// can run again. The surface entries lose their cached locations too; the other programs keep
// theirs until the next Build, so check the id before using them.
void Programs::Release() {
    for (SurfaceProgram& p : surfaces) {
        if (p.Id) glDeleteProgram(p.Id);
        p = {};
    }
    for (GLuint* id : {&depth.Id, &sky.Id, &uiImage.Id, &uiText.Id}) {
        if (*id) glDeleteProgram(*id);
        *id = 0;
    }
}

}  // namespace Platform::Gpu
