/*
 * Draws a world's frame through OpenGL: cameras in depth order, then the canvas, then debug text.
 * Render builds a short-lived Frame, whose Run gathers live components, merges static meshes and
 * calls DrawCamera for each camera; that culls, collects draw calls into items, renders the shadow
 * map and then draws opaque surfaces, sky and transparent ones. Assets exist even without a
 * window, while Device holds the GL objects and lives across frames. Draws set blending, depth
 * writes, culling, programs and textures through the StateCache in Device, so its record must
 * match what GL has bound. Draw adds the screenshot and the present.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shaders.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {
namespace {

constexpr int ShadowMinimum = 256;               ///< texels on a side
constexpr int ShadowMaximum = 4096;              ///< texels on a side
constexpr float ShadowBackReach = 60.0f;         ///< metres behind the shadowed view that may still cast into it
constexpr float ShadowFadeShare = 0.15f;         ///< of the shadow distance, where shadows fade out
constexpr std::size_t FramesInFlight = 1;        ///< finished frames the driver may still be working on
constexpr GLuint64 FrameWaitLimit = 1000000000;  ///< ns that a frame waits at most for an older one
constexpr int SweepInterval = 30;                ///< frames between freeing the buffers of dead meshes and textures
constexpr int SoftRoundSize = 64;                ///< texels on a side

/// The uniform block FrameData of the surface shaders, in std140 layout.
struct FrameBlock {
    glm::mat4 ViewProjection{1.0f};
    glm::mat4 ShadowMatrix{1.0f};
    glm::vec4 CameraPosition{0.0f};
    glm::vec4 TowardSun{0.0f};
    glm::vec4 SunColor{0.0f};
    glm::vec4 AmbientSky{0.0f};
    glm::vec4 AmbientEquator{0.0f};
    glm::vec4 AmbientGround{0.0f};
    glm::vec4 FogColor{0.0f};
    glm::vec4 FogParams{0.0f};
    glm::vec4 ShadowParams{0.0f};
    glm::vec4 ShadowRange{0.0f};
    glm::vec4 Misc{1.0f};
};
// Two matrices of 64 bytes and eleven vectors of 16 make 304 bytes. With nothing but mat4 and vec4
// members the C++ layout equals std140 without padding; a new member must keep to that and be
// counted here.
static_assert(sizeof(FrameBlock) == 2 * 64 + 11 * 16);

glm::vec4 Rgb(const Color& c, float w = 0.0f) { return {c.r, c.g, c.b, w}; }

/// The six planes of a view volume, pointing inward.
struct Frustum {
    std::array<Vector4, 6> Planes;

    explicit Frustum(const Matrix4& m) {
        // glm stores matrices by column, m[column][row], so a row is gathered from all four
        // columns.
        auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        // A point is inside when -w <= x <= w, and likewise for y and z, which gives one sum and
        // one difference per axis. The order is left, right, bottom, top, near, far; DrawCamera
        // relies on index 5 being the far plane. The planes are not normalised, which is enough
        // for a test of sign.
        Planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    }
    bool Intersects(const Bounds& box) const {
        for (const Vector4& p : Planes) {
            Vector3 n(p);
            // The reach is how far the box extends along the plane's normal, so the sum below is
            // taken at the box's most inward corner. A box is rejected when even that corner lies
            // behind one plane; a box outside near a frustum edge may still pass, which costs a
            // draw but loses nothing.
            float reach =
                std::fabs(n.x) * box.Extents.x + std::fabs(n.y) * box.Extents.y + std::fabs(n.z) * box.Extents.z;
            if (Math::Dot(n, box.Center) + p.w + reach < 0.0f) return false;
        }
        return true;
    }
};

float DistanceToBox(const Vector3& point, const Bounds& box) {
    // On each axis this is how far the point lies beyond the box's side, or 0 when it is between
    // the sides. From (5, 0, 0) to a box of extents 1 at the origin it is (4, 0, 0), so 4; from
    // inside the box it is 0.
    Vector3 d = glm::max(glm::abs(point - box.Center) - box.Extents, Vector3(0.0f));
    return Math::Magnitude(d);
}

/// A box and the space it shades: swept `length` metres along the light's direction.
Bounds SweptAlong(const Bounds& box, const Vector3& direction, float length) {
    Bounds swept = box;
    // Moving the centre by half the length and growing the extents by the same half keeps the
    // starting box covered. Extents of 1 swept 60 along +X end with centre 30 and extent 31, which
    // spans -1 to 61. The direction must be a unit vector.
    swept.Center += direction * (0.5f * length);
    swept.Extents += glm::abs(direction) * (0.5f * length);
    return swept;
}

// The range test comes before the shift, because shifting a 32-bit value by a negative amount or
// by 32 or more is undefined. A layer outside 0 to 31 is in no mask.
bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

/// A point or spot light, ready for the shader.
struct LocalLight {
    Vector3 Position{0.0f};
    float Range = 1.0f;
    Vector3 Radiance{0.0f};
    Vector3 Direction{0.0f, 0.0f, 1.0f};
    float CosInner = -2.0f;
    float CosOuter = -2.0f;  ///< -2 marks a point light
    float SinOuter = 0.0f;
    std::uint32_t Mask = 0;

    /// Whether the light can reach any of a box: within its range, and for a spot, within its outer cone (tested
    /// against the box's bounding sphere, so that it may say yes for a box just outside, never no for one inside).
    bool Reaches(const Bounds& box, float& distance) const {
        // The distance is written before any test, and PickLights ranks lights by it.
        distance = DistanceToBox(Position, box);
        if (distance >= Range) return false;
        // A cosine cannot go below -1, so the marker -2 cannot be mistaken for a real spot angle.
        if (CosOuter < -1.5f) return true;
        Vector3 toBox = box.Center - Position;
        float along = Math::Dot(toBox, Direction);
        float across = std::sqrt(std::max(Math::SqrMagnitude(toBox) - along * along, 0.0f));
        // The left side is the signed distance from the box's centre to the side of the cone,
        // negative inside. With a half-angle of 30 degrees, a box 10 ahead and 8 across gives
        // 0.866 * 8 - 10 * 0.5 = 1.93, so the light reaches it if its bounding sphere has a radius
        // of at least 1.93.
        return CosOuter * across - along * SinOuter <= Math::Magnitude(box.Extents);
    }
};

/// Remembers the GL state that draws set, so that unchanged state is not set again.
class StateCache {
public:
    // The fresh values match no real state, so the next call of each setter goes through to GL.
    // Run does this once per frame, before its first cached call.
    void Reset() { *this = StateCache(); }
    void Program(GLuint id) {
        if (id != program) glUseProgram(program = id);
    }
    // Mode 0 is opaque, 1 blends by source alpha and 2 adds the source colour without weighting it
    // by alpha. DrawItem chooses the mode from the material's shader.
    void Blend(int mode) {
        if (mode == blend) return;
        blend = mode;
        if (mode == 0) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        // Destination alpha stays opaque, so screenshots and compositors see a solid frame.
        if (mode == 1) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        if (mode == 2) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    }
    void DepthWrite(bool on) {
        if (static_cast<int>(on) == depthWrite) return;
        depthWrite = static_cast<int>(on);
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void Cull(bool on, bool mirrored) {
        if (static_cast<int>(on) != cull) {
            cull = static_cast<int>(on);
            if (on) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
        }
        // Clockwise triangles face the viewer in our left-handed world; a mirrored transform turns them over.
        GLenum front = mirrored ? GL_CCW : GL_CW;
        if (front != frontFace) glFrontFace(frontFace = front);
    }
    void Texture(GLint unit, GLuint id) {
        // The unit is also an index into three slots, so it must be 0, 1 or 2. On a hit the active
        // texture unit is left as it was, so code that binds directly cannot assume which unit is
        // active after this call.
        if (textures[static_cast<std::size_t>(unit)] == id) return;
        textures[static_cast<std::size_t>(unit)] = id;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, id);
    }
    /// Something else bound a texture on the unit.
    void Forget(GLint unit) { textures[static_cast<std::size_t>(unit)] = ~0u; }

private:
    GLuint program = ~0u;
    int blend = -1;
    int depthWrite = -1;
    int cull = -1;
    GLenum frontFace = 0;
    std::array<GLuint, 3> textures{~0u, ~0u, ~0u};
};

}  // namespace

// ---- Objects every frame may need, made whether or not there is a window -------------------------------------

struct RenderSystem::Assets {
    std::array<std::unique_ptr<Material>, 5> Defaults;
    std::unique_ptr<Texture> White;
    std::unique_ptr<Texture> SoftRound;
    /// The environment of a world without RenderSettings.
    std::unique_ptr<RenderSettings> Environment;

    Assets() {
        // Names and Defaults are indexed by the number of a ShaderKind, here and where Collector
        // looks up a call's FallbackShader. A reordered or added kind needs the same change in
        // this list and in the array sizes.
        static constexpr const char* Names[5] = {"Default Lit", "Default Unlit", "Default Transparent",
                                                 "Default Additive", "Default Text"};
        for (std::size_t i = 0; i < Defaults.size(); ++i) {
            Defaults[i] = std::make_unique<Material>();
            Defaults[i]->Name = Names[i];
            Defaults[i]->Shader = static_cast<ShaderKind>(i);
            // Billboards, sprites and lines are seen from either side.
            Defaults[i]->DoubleSided = Defaults[i]->IsTransparent();
        }
        // White leaves a tint unchanged when multiplied, so surfaces and UI batches without a
        // picture can use the same texture path as the others.
        White = std::make_unique<Texture>(1, 1, Color::White());
        White->Name = "White";
        White->Mipmaps = false;
        SoftRound = std::make_unique<Texture>(SoftRoundSize, SoftRoundSize, Color::Clear());
        SoftRound->Name = "Soft round";
        // Clamping keeps filtering at one border from picking up texels of the opposite border.
        SoftRound->Wrap = TextureWrap::Clamp;
        for (int y = 0; y < SoftRoundSize; ++y) {
            for (int x = 0; x < SoftRoundSize; ++x) {
                // Texel centres are mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1 = -0.984, and x
                // = 63 gives 0.984, so the spot is symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / SoftRoundSize * 2.0f - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / SoftRoundSize * 2.0f - 1.0f;
                float fall = Math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                // Colour stays white out to the corners and alpha alone fades, so filtered edges
                // do not darken. Texels more than one radius from the centre have a fall of 0 and
                // are fully clear.
                SoftRound->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, fall * fall * (3.0f - 2.0f * fall)));
            }
        }
        SoftRound->Apply();
        // It belongs to no scene object and its Sun is empty, so a world that falls back on it
        // gets the brightest directional light as its sun.
        Environment = std::make_unique<RenderSettings>();
    }
};

// ---- The GL side, made only with a window ---------------------------------------------------------------------

struct RenderSystem::Device {
    Gpu::Programs Programs;
    Gpu::GpuCache Cache;
    Gpu::StaticBatches Statics;
    StateCache State;
    bool Ready = false;
    GLuint FrameUbo = 0;
    GLuint ShadowFbo = 0;
    GLuint ShadowTexture = 0;
    int ShadowSize = 0;
    GLuint NoShadow = 0;  ///< a 1 x 1 depth texture for frames without a sun
    GLuint SkyVao = 0, SkyVbo = 0;
    GLuint UiVao = 0, UiVbo = 0, UiIbo = 0;
    int MaxTextureSize = 2048;
    std::int64_t Frames = 0;
    /// Passed when the driver has finished each of the last frames. A new frame waits for the oldest before it
    /// draws, so the driver works on the last frame while the game readies the next, rather than on a queue of
    /// them (a software rasteriser keeps each queued frame's triangles in memory: 110 MiB less in a derby).
    std::array<GLsync, FramesInFlight> FrameDone{};

    Device() {
        // A failed build leaves Ready false, and Render then returns before drawing. The buffers
        // below are made all the same, so the destructor has one path.
        Ready = Programs.Build();
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &MaxTextureSize);
        glGenBuffers(1, &FrameUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, FrameUbo);
        // Storage is reserved once without contents; FillFrameBlock overwrites the whole block for
        // each camera. The binding point below stays attached to this buffer between frames.
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, Gpu::FrameBinding, FrameUbo);

        NoShadow = MakeDepthTexture(1);

        // One triangle that covers the screen.
        const float sky[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
        glGenVertexArrays(1, &SkyVao);
        glGenBuffers(1, &SkyVbo);
        glBindVertexArray(SkyVao);
        glBindBuffer(GL_ARRAY_BUFFER, SkyVbo);
        // The corners (-1, -1), (3, -1) and (-1, 3) enclose the whole -1..1 square, whose corner
        // (1, 1) lies exactly on the long edge. One triangle has no diagonal seam across the
        // screen.
        glBufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
        glEnableVertexAttribArray(Gpu::PositionSlot);
        glVertexAttribPointer(Gpu::PositionSlot, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

        glGenVertexArrays(1, &UiVao);
        glGenBuffers(1, &UiVbo);
        glGenBuffers(1, &UiIbo);
        glBindVertexArray(UiVao);
        glBindBuffer(GL_ARRAY_BUFFER, UiVbo);
        // The index buffer binding is stored in the vertex array, so it has to be made while UiVao
        // is bound. The attribute pointers below likewise record the vertex buffer bound at that
        // moment.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, UiIbo);
        auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(Gpu::PositionSlot);
        glVertexAttribPointer(Gpu::PositionSlot, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              at(offsetof(UiVertex, Position)));
        glEnableVertexAttribArray(Gpu::UvSlot);
        glVertexAttribPointer(Gpu::UvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, Uv)));
        glEnableVertexAttribArray(Gpu::ColorSlot);
        glVertexAttribPointer(Gpu::ColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, Tint)));
        // Unbinding keeps a later index buffer binding from being recorded in UiVao.
        glBindVertexArray(0);
    }

    // These are GL calls, so the context must still be current: the window has to outlive the
    // render system that owns this object.
    ~Device() {
        for (GLsync done : FrameDone) {
            if (done) glDeleteSync(done);
        }
        Cache.Release();
        Programs.Release();
        glDeleteBuffers(1, &FrameUbo);
        if (ShadowFbo) glDeleteFramebuffers(1, &ShadowFbo);
        for (GLuint* t : {&ShadowTexture, &NoShadow}) {
            if (*t) glDeleteTextures(1, t);
        }
        glDeleteVertexArrays(1, &SkyVao);
        glDeleteBuffers(1, &SkyVbo);
        glDeleteVertexArrays(1, &UiVao);
        glDeleteBuffers(1, &UiVbo);
        glDeleteBuffers(1, &UiIbo);
    }

    /// Sixteen bits of depth: over the deepest shadow volume (a few hundred metres) a step is a few millimetres,
    /// well inside the depth bias, at half the memory and bandwidth of 24 bits.
    static GLuint MakeDepthTexture(int size) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Compare mode makes a lookup return the result of a depth test instead of the depth: 1
        // where the reference is at or before the stored depth, which means lit. Together with
        // linear filtering this can blend neighbouring test results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (size == 1) {
            // Depth 1 everywhere: nothing is in shadow.
            const GLushort far = 0xffffu;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, &far);
        }
        return id;
    }

    /// The shadow map's framebuffer at the wanted size, made or remade as needed.
    void PrepareShadowMap(int size) {
        // The map is kept while the size stays the same, so cameras with equal sizes share one
        // texture and each draws its own shadows into it in turn.
        if (ShadowFbo && ShadowSize == size) return;
        if (ShadowTexture) glDeleteTextures(1, &ShadowTexture);
        ShadowTexture = MakeDepthTexture(size);
        ShadowSize = size;
        if (!ShadowFbo) glGenFramebuffers(1, &ShadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, ShadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, ShadowTexture, 0);
        GLenum none = GL_NONE;
        // The framebuffer has a depth attachment and no colour, so colour writes and reads are
        // both switched off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::WarningFormat("The shadow map of {0} texels cannot be drawn into; shadows are off.", size);
            glDeleteFramebuffers(1, &ShadowFbo);
            // Zero is the sign of failure: DrawCamera checks it after this call and goes on
            // without shadows.
            ShadowFbo = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// ---- One frame ------------------------------------------------------------------------------------------------

/// Everything one Render call gathers and draws: the scene's cameras, lights and renderers, then each camera's
/// passes, then the canvas.
class RenderSystem::Frame {
public:
    // A Frame is made anew for each Render, so its lists start empty. They hold raw pointers to
    // live components and are valid for that one Run.
    Frame(RenderSystem& system, Device& device, Assets& assets)
        : system(system), device(device), assets(assets), state(device.State) {}

    void Run();

private:
    /// One draw call with its material resolved and its place in the camera's passes.
    struct Item {
        DrawCall Call;
        const Material* Surface = nullptr;
        int Layer = 0;
        bool InCamera = false;
        bool InShadow = false;
        float Distance = 0.0f;
    };

    // Renderers hand their draw calls to Add without knowing which pass they are for. DrawCamera
    // sets Layer, InCamera and InShadow before each renderer or batch, and Add stamps them on
    // every call it keeps.
    class Collector final : public DrawCollector {
    public:
        Collector(const RenderView& view, Frame& frame) : DrawCollector(view), frame(frame) {}
        void Add(const DrawCall& call) override {
            if (!call.Geometry) return;
            Item item;
            item.Call = call;
            item.Surface = call.Material ? call.Material
                                         : frame.assets.Defaults[static_cast<std::size_t>(call.FallbackShader)].get();
            item.Layer = Layer;
            item.InCamera = InCamera;
            // The renderer, the call and the material can each veto a shadow, and transparent
            // surfaces cast none.
            item.InShadow = InShadow && call.CastShadows && item.Surface->CastShadows && !item.Surface->IsTransparent();
            const RenderView& v = View();
            // An orthographic view ranks by depth along its forward axis, since all its rays are
            // parallel; a perspective view ranks by distance from the eye. The distance is
            // measured to the centre of the bounds, so large overlapping objects can sort
            // differently from their surfaces.
            item.Distance = v.Orthographic ? Math::Dot(call.WorldBounds.Center - v.Position, v.Forward)
                                           : Math::Distance(call.WorldBounds.Center, v.Position);
            if (item.InCamera || item.InShadow) frame.items.push_back(item);
        }
        int Layer = 0;
        bool InCamera = false;
        bool InShadow = false;

    private:
        Frame& frame;
    };

    struct ShadowFit {
        bool Active = false;
        Matrix4 ViewProjection{1.0f};
        Matrix4 Matrix{1.0f};  ///< world to shadow-map coordinates 0..1
        float TexelWorld = 0.0f;
        float DepthRange = 1.0f;
        float Distance = 0.0f;
        int Size = 0;
    };

    void Gather();
    void UpdateStaticBatches();
    void DrawCamera(Camera& camera);
    ShadowFit FitShadow(const Camera& camera) const;
    void DrawShadowMap(const ShadowFit& fit);
    void FillFrameBlock(const Camera& camera, const Matrix4& viewProjection, const ShadowFit& fit);
    void DrawItem(const Item& item);
    void DrawSky(const Matrix4& viewProjection);
    void DrawUi(const UiDrawList& list, const Vector2Int& screen);
    int PickLights(const Item& item, std::array<const LocalLight*, Light::MaxPerSurface>& chosen) const;

    RenderSystem& system;
    Device& device;
    Assets& assets;
    StateCache& state;
    std::int64_t frameNumber = 0;

    std::vector<Camera*> cameras;
    std::vector<Light*> directionals;
    std::vector<LocalLight> locals;
    std::vector<Renderer*> renderers;
    std::vector<Bounds> bounds;
    std::vector<bool> seen;
    std::vector<const RenderSettings*> environments;
    const RenderSettings* settings = nullptr;
    const Light* sun = nullptr;
    std::vector<Item> items;
};

void RenderSystem::MarkVisible(Renderer& renderer, std::int64_t frame) { renderer.lastVisibleFrame = frame; }

void RenderSystem::CollectFrom(Renderer& renderer, DrawCollector& collector) {
    Hooks::Guard(renderer, "drawing", [&] { renderer.Collect(collector); });
}

// Gather must come first because everything after it reads its lists, and the static batches must
// be settled before any camera culls. Drawing then goes back to front across layers: cameras,
// canvas, debug text.
void RenderSystem::Frame::Run() {
    frameNumber = system.world.Time.FrameCount();
    Gather();
    UpdateStaticBatches();

    // With one frame in flight the index is 0 each time, so the wait is for the frame just before
    // this one. The slot is emptied here and filled with a new fence at the end of Run, before
    // Frames advances.
    GLsync& older = device.FrameDone[static_cast<std::size_t>(device.Frames % FramesInFlight)];
    if (older) {
        // The flush flag makes sure that the fence itself has been submitted, otherwise the wait
        // might not end before its limit. After one second the frame goes ahead regardless, so a
        // stalled driver slows the game but does not hang it here.
        glClientWaitSync(older, GL_SYNC_FLUSH_COMMANDS_BIT, FrameWaitLimit);
        glDeleteSync(older);
        older = nullptr;
    }
    Vector2Int screen = system.window->DrawableSize();
    state.Reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear obeys the depth mask and the scissor box, so both must be open before the clear. It
    // paints black wherever no camera draws.
    state.DepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Higher Depth draws later and so on top. The stable sort keeps cameras of equal Depth in the
    // order in which the world listed them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    for (Camera* camera : cameras) DrawCamera(*camera);

    if (system.uiList) DrawUi(*system.uiList, screen);
    if (system.DebugTextWriter && !system.debugLines.empty()) {
        UiDrawList text;
        system.DebugTextWriter(system.debugLines, text);
        DrawUi(text, screen);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    device.FrameDone[static_cast<std::size_t>(device.Frames % FramesInFlight)] =
        glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Frames moves on after the fence is stored, so both uses of the slot in one Run see the same
    // index.
    if (++device.Frames % SweepInterval == 0) device.Cache.Sweep();
}

void RenderSystem::Frame::Gather() {
    system.world.ForEachLive([&](Component& c) {
        if (auto* renderer = dynamic_cast<Renderer*>(&c)) {
            renderers.push_back(renderer);
        } else if (auto* camera = dynamic_cast<Camera*>(&c)) {
            cameras.push_back(camera);
        } else if (auto* environment = dynamic_cast<RenderSettings*>(&c)) {
            environments.push_back(environment);
        } else if (auto* light = dynamic_cast<Light*>(&c)) {
            if (light->Type == LightType::Directional) {
                directionals.push_back(light);
                return;
            }
            LocalLight local;
            local.Position = light->Owner().Position();
            // PickLights divides by the range, so it must stay above zero.
            local.Range = std::max(light->Range, 0.01f);
            Color radiance = light->Radiance();
            local.Radiance = {radiance.r, radiance.g, radiance.b};
            local.Mask = light->CullingMask;
            if (light->Type == LightType::Spot) {
                local.Direction = Math::Normalized(light->Direction());
                // SpotAngle is the full opening and the cone test wants half of it: 60 degrees
                // gives an outer half-angle of 30 and a cosine of 0.866. The clamp keeps the
                // half-angle below 90 degrees.
                float outer = Math::Clamp(light->SpotAngle, 0.1f, 179.0f) * 0.5f * Math::Deg2Rad;
                float inner = Math::Clamp(light->InnerSpotAngle, 0.0f, light->SpotAngle) * 0.5f * Math::Deg2Rad;
                local.CosOuter = std::cos(outer);
                local.SinOuter = std::sin(outer);
                // The shader's smoothstep needs the inner edge strictly inside the outer one.
                local.CosInner = std::max(std::cos(inner), local.CosOuter + 1e-4f);
            }
            locals.push_back(local);
        }
    });
    // As RenderSettings::Active chooses: the active scene's first, else the first anywhere, else the defaults.
    const Scene* activeScene = &system.world.ActiveScene();
    for (const RenderSettings* environment : environments) {
        if (environment->Owner().OwnerScene() == activeScene) {
            settings = environment;
            break;
        }
    }
    if (!settings) settings = environments.empty() ? assets.Environment.get() : environments.front();
    const Light* named = settings->Sun.Get();
    // A named sun counts while it is enabled and still directional; otherwise the brightest
    // directional light takes over.
    if (named && named->IsActiveAndEnabled() && named->Type == LightType::Directional) {
        sun = named;
    } else {
        for (const Light* light : directionals) {
            // The strict comparison keeps the first of equally bright lights, so the choice does
            // not jump between them. Intensity alone decides, not colour. Without directional
            // lights sun stays null, and later code must test for that.
            if (!sun || light->Intensity > sun->Intensity) sun = light;
        }
    }
}

// Splits the renderers in two: static meshes with opaque materials become pieces for merging, and
// the rest stay in renderers to be culled and collected one by one. A renderer goes wholly one way
// or the other, or it would be drawn twice or in part.
void RenderSystem::Frame::UpdateStaticBatches() {
    std::vector<Gpu::StaticPiece> pieces;
    std::vector<Renderer*> moving;
    moving.reserve(renderers.size());
    for (Renderer* renderer : renderers) {
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
        const SceneObject& owner = renderer->Owner();
        const MeshFilter* filter = meshRenderer && owner.IsStatic ? meshRenderer->Filter() : nullptr;
        const Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
        bool batchable = mesh && !mesh->Vertices.empty();
        // Marks where this renderer's pieces begin, so that they can be taken back. If its third
        // submesh turns out transparent, the two pieces already added are dropped and the whole
        // renderer is drawn on its own.
        std::size_t firstPiece = pieces.size();
        if (batchable) {
            const Matrix4& transform = owner.LocalToWorld();
            Bounds worldBounds = mesh->GetBounds().Transformed(transform);
            for (std::size_t i = 0; i < mesh->SubMeshes.size() && batchable; ++i) {
                if (mesh->SubMeshes[i].empty()) continue;
                // Submeshes beyond the last material reuse that material: with two materials,
                // submesh 3 takes index 1.
                const Material* surface = renderer->Materials.empty()
                                              ? nullptr
                                              : renderer->MaterialAt(std::min(i, renderer->Materials.size() - 1));
                if (!surface) surface = assets.Defaults[static_cast<std::size_t>(ShaderKind::Lit)].get();
                // Transparent pieces sort by distance, so they cannot be merged.
                if (surface->IsTransparent()) {
                    batchable = false;
                    break;
                }
                pieces.push_back({renderer, mesh, static_cast<int>(i), surface, transform, worldBounds, owner.Layer,
                                  renderer->CastShadows, renderer->ReceiveShadows, meshRenderer->Lightmap(),
                                  meshRenderer->LightmapScaleOffset});
            }
        }
        if (!batchable) {
            pieces.resize(firstPiece);
            moving.push_back(renderer);
        }
    }
    device.Statics.Update(pieces);
    // A merged batch is drawn only from the driver's copy and is rebuilt from its members, never from itself: once
    // uploaded, its arrays on this side are let go.
    for (Gpu::StaticBatch* batch : device.Statics.Batches()) {
        Mesh& merged = *batch->Geometry;
        // Empty vertices mean that this batch was uploaded and released in an earlier frame.
        if (merged.Vertices.empty()) continue;
        // The upload has to come before the arrays are freed. Later draws take their index ranges
        // from the cached buffers rather than from the mesh, so they still work with its lists
        // empty.
        device.Cache.Buffers(merged);
        // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
        // capacity.
        for (auto* list : {&merged.Vertices, &merged.Normals}) std::vector<Vector3>().swap(*list);
        for (auto* list : {&merged.Uvs, &merged.Uvs2}) std::vector<Vector2>().swap(*list);
        std::vector<Color>().swap(merged.Colors);
        std::vector<std::vector<std::uint32_t>>().swap(merged.SubMeshes);
    }
    // From here on renderers holds just those drawn individually. bounds is built in the same
    // order, and DrawCamera reads both with one index, so neither may change without the other.
    renderers = std::move(moving);
    bounds.clear();
    bounds.reserve(renderers.size());
    for (Renderer* renderer : renderers) {
        // A default box is kept if the guarded call does not assign one, so each renderer still
        // gets its entry.
        Bounds b;
        Hooks::Guard(*renderer, "bounds", [&] { b = renderer->Bounds(); });
        bounds.push_back(b);
    }
}

RenderSystem::Frame::ShadowFit RenderSystem::Frame::FitShadow(const Camera& camera) const {
    ShadowFit fit;
    // Every early return hands back a fit with Active false, which the callers treat as a frame
    // without shadows.
    if (!sun || sun->Shadows == LightShadows::None || sun->ShadowStrength <= 0.0f || !camera.RenderShadows) return fit;
    float nearClip = std::max(camera.NearClip, 1e-3f);
    // Shadows reach at least a metre past the near plane so that the slice has depth, but not
    // beyond the far plane. A shadow distance of 80 with a far plane at 500 gives 80.
    float reach = std::min(camera.FarClip, std::max(sun->ShadowDistance, nearClip + 1.0f));
    // A sphere around the shadowed slice of the view: its size does not change as the camera turns, so shadows
    // do not swim.
    std::array<Vector3, 8> corners;
    int k = 0;
    for (float z : {nearClip, reach}) {
        for (float y : {0.0f, 1.0f}) {
            for (float x : {0.0f, 1.0f})
                corners[static_cast<std::size_t>(k++)] = camera.ViewportToWorldPoint({x, y, z});
        }
    }
    Vector3 centre(0.0f);
    for (const Vector3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Math::Distance(c, centre));
    // Rounding up to the next half metre hides small float differences between frames, which would
    // change the texel size: 41.3 becomes ceil(82.6) / 2 = 41.5.
    radius = std::ceil(radius * 2.0f) * 0.5f;

    // A requested size of 8192 ends at 4096, or lower if the device's texture limit is lower.
    int size = Math::Clamp(sun->ShadowResolution, ShadowMinimum, std::min(ShadowMaximum, device.MaxTextureSize));
    Vector3 dir = Math::Normalized(sun->Direction());
    if (Math::SqrMagnitude(dir) == 0.0f) return fit;
    // The view needs an up vector that is not parallel to the light. Within about 8 degrees of
    // vertical, world up is too close, so forward is used.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Math::Forward : Math::Up;
    float back = ShadowBackReach;
    // The eye stands 60 metres further back than the sphere needs, so that casters behind the view
    // still land in the map. With a radius of 41.5 it is 101.5 metres from the centre, and the
    // depth range is 83 + 60 = 143.
    Matrix4 view = glm::lookAtLH(centre - dir * (radius + back), centre, up);
    float depthRange = 2.0f * radius + back;
    Matrix4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depthRange);
    // Snap to whole texels, so that a moving camera does not make shadow edges crawl.
    Vector4 origin = projection * view * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    // Clip space is 2 wide, so one unit covers half the map's texels. At size 2048 a world origin
    // at x = 0.3 falls on texel 307.2, which rounds to 307, and the projection shifts by -0.2 /
    // 1024.
    float half = static_cast<float>(size) * 0.5f;
    Vector2 texel(origin.x * half, origin.y * half);
    Vector2 snapped(std::round(texel.x), std::round(texel.y));
    // The shift can go straight into the translation column because an orthographic projection
    // leaves w at 1.
    projection[3][0] += (snapped.x - texel.x) / half;
    projection[3][1] += (snapped.y - texel.y) / half;

    fit.Active = true;
    fit.ViewProjection = projection * view;
    // Scales -1..1 down to -0.5..0.5 first and then moves it to 0..1, the range of texture
    // coordinates and stored depth.
    Matrix4 toUnit = glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    fit.Matrix = toUnit * fit.ViewProjection;
    // The world width of one texel: 83 metres over 2048 texels is about 4 centimetres.
    // FillFrameBlock scales the normal bias by it, so the bias follows the map's coarseness.
    fit.TexelWorld = 2.0f * radius / static_cast<float>(size);
    fit.DepthRange = depthRange;
    fit.Distance = reach;
    fit.Size = size;
    return fit;
}

void RenderSystem::Frame::DrawCamera(Camera& camera) {
    Rect rect = camera.PixelRect();
    int x = Math::RoundToInt(rect.X), y = Math::RoundToInt(rect.Y);
    // Both edges are rounded and the size is their difference, so neighbouring viewports meet
    // without a gap. Two views 100.4 wide get edges 0, 100 and 201; rounding each width separately
    // would lose the last column.
    int w = Math::RoundToInt(rect.X + rect.Width) - x, h = Math::RoundToInt(rect.Y + rect.Height) - y;
    if (w <= 0 || h <= 0) return;
    ++system.stats.Cameras;

    Matrix4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    Frustum frustum(viewProjection);
    const SceneObject& eye = camera.Owner();
    RenderView view{eye.Position(), eye.Forward(), eye.Right(), eye.Up(), camera.Orthographic};
    seen.assign(renderers.size(), false);
    bool anySeen = false;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        seen[i] = InMask(camera.CullingMask, renderers[i]->Owner().Layer) && frustum.Intersects(bounds[i]);
        anySeen = anySeen || seen[i];
    }
    for (const Gpu::StaticBatch* batch : device.Statics.Batches()) {
        anySeen = anySeen || (InMask(camera.CullingMask, batch->Layer) && frustum.Intersects(batch->WorldBounds));
    }
    // A camera that sees nothing (a plain backdrop) needs no shadow map.
    ShadowFit fit = anySeen ? FitShadow(camera) : ShadowFit();
    if (fit.Active) {
        device.PrepareShadowMap(fit.Size);
        // The framebuffer could not be made, so the fit is switched off and the rest of the method
        // needs to test only Active.
        if (!device.ShadowFbo) fit.Active = false;
    }
    std::optional<Frustum> shadowFrustum;
    // The part of the view that gets shadows: the camera's frustum with its far side at the shadow distance. A
    // caster whose shade, swept as far as a caster may stand behind the view, misses it draws nothing that is seen.
    std::optional<Frustum> shadowedView;
    Vector3 towardShade(0.0f);
    if (fit.Active) {
        shadowFrustum.emplace(fit.ViewProjection);
        shadowedView.emplace(viewProjection);
        // Replaces the far plane with one at the shadow distance, facing back to the eye. For a
        // distance of 80, a point 90 metres ahead gives -90 + 80 = -10 and is outside.
        shadowedView->Planes[5] = Vector4(-view.Forward, Math::Dot(view.Forward, view.Position) + fit.Distance);
        towardShade = Math::Normalized(sun->Direction());
    }
    // This reads both optional frustums, which are filled just when a fit is active. Callers
    // therefore test fit.Active first and rely on && to stop there.
    auto castsIntoView = [&](const Bounds& box) {
        return shadowFrustum->Intersects(box) &&
               shadowedView->Intersects(SweptAlong(box, towardShade, ShadowBackReach));
    };

    // Collect: each renderer once, for the camera, the shadow map or both.
    items.clear();
    Collector collector(view, *this);
    // The sun's culling mask picks which layers cast; the camera's own mask does not hide a caster
    // from the shadow map.
    std::uint32_t casterMask = sun ? sun->CullingMask : 0u;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer& renderer = *renderers[i];
        int layer = renderer.Owner().Layer;
        // Being out of view does not end this test, since an object behind the camera can still
        // throw a shadow into the picture.
        bool casts = fit.Active && renderer.CastShadows && InMask(casterMask, layer) && castsIntoView(bounds[i]);
        if (seen[i]) {
            ++system.stats.VisibleRenderers;
            // Only being seen by the camera marks a renderer visible; one that just casts a shadow
            // is counted as culled.
            MarkVisible(renderer, frameNumber);
        } else {
            ++system.stats.CulledRenderers;
        }
        if (!seen[i] && !casts) continue;
        collector.Layer = layer;
        collector.InCamera = seen[i];
        collector.InShadow = casts;
        CollectFrom(renderer, collector);
    }
    for (Gpu::StaticBatch* batch : device.Statics.Batches()) {
        bool seen = InMask(camera.CullingMask, batch->Layer) && frustum.Intersects(batch->WorldBounds);
        bool casts =
            fit.Active && batch->CastShadows && InMask(casterMask, batch->Layer) && castsIntoView(batch->WorldBounds);
        if (seen) {
            ++system.stats.StaticBatches;
            // A batch is culled as a whole, so all its live members are marked even when some of
            // them are off screen.
            for (const Ref<Renderer>& member : batch->Members) {
                if (Renderer* r = member.Get()) MarkVisible(*r, frameNumber);
            }
        }
        if (!seen && !casts) continue;
        // A batch has no single renderer to fill in a call, so one is built from the batch's own
        // fields. Passing it through the same collector gives it the same shadow rules and sorting
        // as other draws.
        DrawCall call;
        call.Geometry = batch->Geometry.get();
        call.Material = batch->Surface;
        call.WorldBounds = batch->WorldBounds;
        call.CastShadows = batch->CastShadows;
        call.ReceiveShadows = batch->ReceiveShadows;
        call.Lightmap = batch->Lightmap.Get();
        collector.Layer = batch->Layer;
        collector.InCamera = seen;
        collector.InShadow = casts;
        collector.Add(call);
    }

    // The shadow map has to be finished before the camera's surfaces sample it. It changes
    // framebuffer, viewport and scissor, which is why all three are set again below.
    if (fit.Active) DrawShadowMap(fit);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, so without the scissor one camera's clear would wipe
    // the views of the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield clear = 0;
    // A skybox camera clears to the background too, so there is a defined colour if DrawSky
    // returns without drawing.
    if (camera.ClearFlags == CameraClear::Skybox || camera.ClearFlags == CameraClear::SolidColor) {
        const Color& b = camera.Background;
        glClearColor(b.r, b.g, b.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.ClearFlags != CameraClear::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    state.DepthWrite(true);
    if (clear) glClear(clear);

    FillFrameBlock(camera, viewProjection, fit);
    // With no shadows the one-texel map takes the unit, so the shader's shadow lookup still has a
    // valid texture that reports everything as lit.
    state.Texture(Gpu::ShadowUnit, fit.Active ? device.ShadowTexture : device.NoShadow);

    // Opaque surfaces front to back, so that hidden pixels are rejected early.
    std::vector<const Item*> opaque, transparent;
    // The lists point into items, which must not grow from here on, because a reallocation would
    // leave the pointers dangling.
    for (const Item& item : items) {
        if (!item.InCamera) continue;
        (item.Surface->IsTransparent() ? transparent : opaque).push_back(&item);
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Item* a, const Item* b) { return a->Distance < b->Distance; });
    for (const Item* item : opaque) DrawItem(*item);

    // Drawn after the opaque surfaces, the sky is rejected by the depth test where they cover it.
    // It must come before the transparent ones, which blend over it.
    if (camera.ClearFlags == CameraClear::Skybox) DrawSky(viewProjection);

    // Render queue decides first, then sorting order, and distance only breaks ties, farthest
    // first. In one queue, a call of order 1 at 5 metres is drawn after a call of order 0 at 2
    // metres.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item* a, const Item* b) {
        if (a->Surface->RenderQueue != b->Surface->RenderQueue)
            return a->Surface->RenderQueue < b->Surface->RenderQueue;
        if (a->Call.SortingOrder != b->Call.SortingOrder) return a->Call.SortingOrder < b->Call.SortingOrder;
        return a->Distance > b->Distance;
    });
    for (const Item* item : transparent) DrawItem(*item);
    state.Blend(0);
    state.DepthWrite(true);
    glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::Frame::DrawShadowMap(const ShadowFit& fit) {
    const Gpu::DepthProgram& program = device.Programs.Depth();
    glBindFramebuffer(GL_FRAMEBUFFER, device.ShadowFbo);
    glViewport(0, 0, fit.Size, fit.Size);
    glDisable(GL_SCISSOR_TEST);
    state.DepthWrite(true);
    glClear(GL_DEPTH_BUFFER_BIT);
    state.Program(program.Id);
    state.Blend(0);
    // Both faces cast, so that single-sided scenery (a roof, a sign) still throws a shadow.
    state.Cull(false, false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on slopes, so that a lit surface
    // does not shadow itself through rounding. It is switched off after the loop so that it does
    // not affect the camera's passes.
    glPolygonOffset(1.5f, 2.0f);
    glUniformMatrix4fv(program.ViewProjection, 1, GL_FALSE, glm::value_ptr(fit.ViewProjection));
    for (const Item& item : items) {
        if (!item.InShadow) continue;
        const Gpu::MeshBuffers& gpu = device.Cache.Buffers(*item.Call.Geometry);
        // A negative submesh number turns into a huge unsigned one and fails the range test below.
        // DrawItem guards the same way.
        auto sub = static_cast<std::size_t>(item.Call.SubMesh);
        if (sub >= gpu.SubMeshes.size() || gpu.SubMeshes[sub].Count == 0) continue;
        glUniformMatrix4fv(program.Model, 1, GL_FALSE, glm::value_ptr(item.Call.Transform));
        glBindVertexArray(gpu.Vao);
        // First counts indices and GL wants bytes: index 300 of 4-byte indices starts at byte
        // 1200.
        glDrawElements(GL_TRIANGLES, gpu.SubMeshes[sub].Count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(gpu.SubMeshes[sub].First) * 4));
        ++system.stats.ShadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::Frame::FillFrameBlock(const Camera& camera, const Matrix4& viewProjection, const ShadowFit& fit) {
    // Fields not set below keep their defaults, so without a sun the w of TowardSun stays 0, and
    // with one it is 1.
    FrameBlock block;
    block.ViewProjection = viewProjection;
    block.CameraPosition = Vector4(camera.Owner().Position(), 1.0f);
    if (sun) {
        // The light's direction is the way it travels, so the vector toward the sun is its
        // opposite.
        block.TowardSun = Vector4(-Math::Normalized(sun->Direction()), 1.0f);
        block.SunColor = Rgb(sun->Radiance());
    }
    const RenderSettings& s = *settings;
    block.AmbientSky = Rgb(s.AmbientSky * s.AmbientIntensity);
    block.AmbientEquator = Rgb(s.AmbientEquator * s.AmbientIntensity);
    block.AmbientGround = Rgb(s.AmbientGround * s.AmbientIntensity);
    block.FogColor = Rgb(s.FogColor);
    block.FogParams = {static_cast<float>(s.Fog), s.FogStart, s.FogEnd, s.FogDensity};
    if (fit.Active) {
        block.ShadowMatrix = fit.Matrix;
        // Hard shadows send a sample step of 0.
        float step = sun->Shadows == LightShadows::Soft ? std::max(sun->ShadowSoftness, 0.0f) : 0.0f;
        block.ShadowParams = {Math::Clamp01(sun->ShadowStrength), sun->ShadowNormalBias * fit.TexelWorld, step,
                              1.0f / static_cast<float>(fit.Size)};
        // The bias is turned into a share of the map's depth: 0.05 over a range of 143 is about
        // 0.00035. For a shadow distance of 80, fading starts at 80 * 0.85 = 68.
        block.ShadowRange = {sun->ShadowBias / fit.DepthRange, fit.Distance * (1.0f - ShadowFadeShare), fit.Distance,
                             0.0f};
    }
    block.Misc = {s.Exposure, static_cast<float>(system.world.Time.Time()), 0.0f, 0.0f};
    glBindBuffer(GL_UNIFORM_BUFFER, device.FrameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
}

// Fills chosen with the lights that matter most to one item and returns how many there are.
// Entries past that count are left untouched, and the pointers refer to locals, which does not
// change after Gather.
int RenderSystem::Frame::PickLights(const Item& item,
                                    std::array<const LocalLight*, Light::MaxPerSurface>& chosen) const {
    struct Candidate {
        const LocalLight* Light;
        float Distance;
    };
    std::vector<Candidate> reach;
    for (const LocalLight& light : locals) {
        float d = 0.0f;
        if (InMask(light.Mask, item.Layer) && light.Reaches(item.Call.WorldBounds, d))
            reach.push_back({&light, d / light.Range});
    }
    // Distance is measured as a share of each light's range: a light of range 20 at 5 metres
    // scores 0.25 and beats one of range 4 at 2 metres, which scores 0.5. Brightness plays no
    // part. Equal scores keep their gathered order, so the choice stays steady between frames.
    std::stable_sort(reach.begin(), reach.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Distance < b.Distance; });
    int count = std::min(static_cast<int>(reach.size()), Light::MaxPerSurface);
    for (int i = 0; i < count; ++i) chosen[static_cast<std::size_t>(i)] = reach[static_cast<std::size_t>(i)].Light;
    system.stats.SurfaceLights += count;
    return count;
}

void RenderSystem::Frame::DrawItem(const Item& item) {
    const Material& m = *item.Surface;
    const Gpu::SurfaceProgram& program = device.Programs.Surface(m.Shader);
    if (!program.Id) return;
    const Gpu::MeshBuffers& gpu = device.Cache.Buffers(*item.Call.Geometry);
    auto sub = static_cast<std::size_t>(item.Call.SubMesh);
    if (sub >= gpu.SubMeshes.size() || gpu.SubMeshes[sub].Count == 0) return;

    state.Program(program.Id);
    // A first upload binds its texture on the main unit, so the lightmap goes up before the main texture is bound.
    const Texture* lightmap = item.Call.Lightmap;
    GLuint lightmapId = 0;
    if (lightmap) {
        lightmapId = device.Cache.TextureId(*lightmap);
        // The upload may have replaced what the main unit holds, so the cached entry is dropped
        // and the main texture is bound again below.
        state.Forget(Gpu::MainUnit);
    }
    // The call's own texture wins over the material's; with neither, the call gets the soft spot
    // if it asked for it, and otherwise plain white.
    const Texture* texture = item.Call.TextureOverride ? item.Call.TextureOverride : m.MainTexture.Get();
    if (!texture) texture = item.Call.SoftRoundTexture ? assets.SoftRound.get() : assets.White.get();
    state.Texture(Gpu::MainUnit, device.Cache.TextureId(*texture));

    const Matrix4& model = item.Call.Transform;
    glm::mat3 linear(model);
    // Normals need the inverse transpose to stay perpendicular under uneven scale. The translation
    // is left out, since directions have no position.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(program.Model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(program.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(program.TilingOffset, m.Tiling.x, m.Tiling.y, m.Offset.x, m.Offset.y);
    glUniform4f(program.Tint, m.Tint.r, m.Tint.g, m.Tint.b, m.Tint.a);
    glUniform3f(program.Emission, m.Emission.r, m.Emission.g, m.Emission.b);
    glUniform2f(program.Surface, Math::Clamp01(m.Smoothness), Math::Clamp01(m.Metallic));
    glUniform1f(program.ReceiveShadows, item.Call.ReceiveShadows && m.ReceiveShadows ? 1.0f : 0.0f);
    glUniform1f(program.LightmapOn, lightmap ? 1.0f : 0.0f);
    if (lightmap) {
        const Vector4& so = item.Call.LightmapScaleOffset;
        glUniform4f(program.LightmapScaleOffset, so.x, so.y, so.z, so.w);
        state.Texture(Gpu::LightmapUnit, lightmapId);
    }
    if (m.Shader == ShaderKind::Text) {
        glUniform4f(program.OutlineColor, m.OutlineColor.r, m.OutlineColor.g, m.OutlineColor.b, m.OutlineColor.a);
        glUniform1f(program.OutlineWidth, std::max(m.OutlineWidth, 0.0f));
    }
    if (m.Shader == ShaderKind::Lit) {
        std::array<const LocalLight*, Light::MaxPerSurface> chosen{};
        int count = PickLights(item, chosen);
        // The fourth components carry the range, the inner cosine and the outer cosine, so three
        // vectors describe one light. Point lights keep -2 in both cosines.
        std::array<glm::vec4, Light::MaxPerSurface> position{}, color{}, direction{};
        for (int i = 0; i < count; ++i) {
            const LocalLight& l = *chosen[static_cast<std::size_t>(i)];
            position[static_cast<std::size_t>(i)] = Vector4(l.Position, l.Range);
            color[static_cast<std::size_t>(i)] = Vector4(l.Radiance, l.CosInner);
            direction[static_cast<std::size_t>(i)] = Vector4(l.Direction, l.CosOuter);
        }
        glUniform1i(program.LightCount, count);
        if (count > 0) {
            glUniform4fv(program.LightPosition, count, glm::value_ptr(position[0]));
            glUniform4fv(program.LightColor, count, glm::value_ptr(color[0]));
            glUniform4fv(program.LightDirection, count, glm::value_ptr(direction[0]));
        }
    }

    // Blended surfaces do not write depth, so one does not hide another drawn later behind or
    // inside it; they are still tested against the opaque depth.
    switch (m.Shader) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            state.Blend(0);
            state.DepthWrite(true);
            break;
        case ShaderKind::Transparent:
        case ShaderKind::Text:
            state.Blend(1);
            state.DepthWrite(false);
            break;
        case ShaderKind::Additive:
            state.Blend(2);
            state.DepthWrite(false);
            break;
    }
    // A negative determinant means that the transform mirrors the mesh, as a scale of (-1, 1, 1)
    // does with -1. Its triangles then wind the other way, and the front face has to be swapped
    // with them.
    state.Cull(!m.DoubleSided, glm::determinant(linear) < 0.0f);

    glBindVertexArray(gpu.Vao);
    glDrawElements(GL_TRIANGLES, gpu.SubMeshes[sub].Count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(gpu.SubMeshes[sub].First) * 4));
    ++system.stats.DrawCalls;
    system.stats.Triangles += gpu.SubMeshes[sub].Count / 3;
}

void RenderSystem::Frame::DrawSky(const Matrix4& viewProjection) {
    const Gpu::SkyProgram& program = device.Programs.Sky();
    if (!program.Id) return;
    const RenderSettings& s = *settings;
    state.Program(program.Id);
    state.Blend(0);
    state.DepthWrite(false);
    state.Cull(false, false);
    // The inverse lets the shader turn a screen position back into a world direction, so the sky
    // needs no geometry of its own.
    Matrix4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(program.InverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(program.Top, s.SkyTop.r, s.SkyTop.g, s.SkyTop.b);
    glUniform3f(program.Horizon, s.SkyHorizon.r, s.SkyHorizon.g, s.SkyHorizon.b);
    glUniform3f(program.Bottom, s.SkyBottom.r, s.SkyBottom.g, s.SkyBottom.b);
    // A zero vector stands for no sun, as it does in RenderSettings::SkyColor.
    Vector3 towardSun(0.0f);
    Color sunColor = Color::Black();
    if (sun) {
        towardSun = -Math::Normalized(sun->Direction());
        // The sky takes the light's plain colour, whereas FillFrameBlock sends its Radiance() for
        // lit surfaces.
        sunColor = sun->Color;
    }
    glUniform3f(program.TowardSun, towardSun.x, towardSun.y, towardSun.z);
    glUniform3f(program.SunColor, sunColor.r, sunColor.g, sunColor.b);
    float r = s.SunDiscSize * Math::Deg2Rad;
    // With no disc the edges sit above any cosine, so that the smoothstep is defined and gives 0.
    bool disc = s.SunDiscSize > 0.0f;
    // The limits 0.01 and 1 and the factors 1.25 and 0.75 repeat those in RenderSettings::SkyColor
    // and have to change together with them.
    std::array<glm::vec4, 2> shape{glm::vec4(std::max(s.HorizonFalloff, 0.01f), disc ? std::cos(r * 1.25f) : 2.0f,
                                             disc ? std::cos(r * 0.75f) : 3.0f, disc ? s.SunDiscBrightness : 0.0f),
                                   glm::vec4(s.SunGlow, std::max(s.SunGlowFalloff, 1.0f), 0.0f, 0.0f)};
    glUniform4fv(program.Shape, 2, glm::value_ptr(shape[0]));
    glBindVertexArray(device.SkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++system.stats.DrawCalls;
    state.DepthWrite(true);
}

// Joins all batches into one vertex and one index list, uploads them once and then draws each
// batch as a span of the indices. Run calls it for the canvas and again for debug text, and each
// call replaces the buffers' contents.
void RenderSystem::Frame::DrawUi(const UiDrawList& list, const Vector2Int& screen) {
    if (list.Batches.empty()) return;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    struct Span {
        GLsizei First;
        GLsizei Count;
    };
    std::vector<Span> spans;
    spans.reserve(list.Batches.size());
    for (const UiBatch& batch : list.Batches) {
        // Batch indices start from 0, so they are moved by the number of vertices already joined:
        // after a batch of 4 vertices, index 2 of the next becomes 6.
        auto base = static_cast<std::uint32_t>(vertices.size());
        Span span{static_cast<GLsizei>(indices.size()), 0};
        std::size_t count = batch.Vertices.size();
        // An incomplete triangle at the end is ignored, so 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < batch.Indices.size(); i += 3) {
            const std::uint32_t* corner = &batch.Indices[i];
            // A bad index drops the rest of its batch's list.
            if (corner[0] >= count || corner[1] >= count || corner[2] >= count) break;
            // A triangle clear at every corner is clear all over and leaves the screen as it was; a full-screen
            // fader at rest would otherwise cost a blended pass over every pixel.
            if (batch.Vertices[corner[0]].Tint.a <= 0.0f && batch.Vertices[corner[1]].Tint.a <= 0.0f &&
                batch.Vertices[corner[2]].Tint.a <= 0.0f)
                continue;
            for (int k = 0; k < 3; ++k) indices.push_back(base + corner[k]);
        }
        span.Count = static_cast<GLsizei>(indices.size() - static_cast<std::size_t>(span.First));
        vertices.insert(vertices.end(), batch.Vertices.begin(), batch.Vertices.end());
        // A span is stored even when it is empty, because the draw loop pairs spans and batches by
        // index.
        spans.push_back(span);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    // The canvas lies over the scene whatever depth the cameras left behind, and batches cover
    // each other in list order.
    glDisable(GL_DEPTH_TEST);
    state.DepthWrite(false);
    state.Blend(1);
    state.Cull(false, false);
    // The vertex array must be bound before the index buffer, or that binding would be recorded in
    // whichever mesh was drawn last.
    glBindVertexArray(device.UiVao);
    glBindBuffer(GL_ARRAY_BUFFER, device.UiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device.UiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    for (std::size_t i = 0; i < list.Batches.size(); ++i) {
        const UiBatch& batch = list.Batches[i];
        if (spans[i].Count == 0) continue;
        const Gpu::UiProgram& program =
            batch.Shade == UiShade::Text ? device.Programs.UiText() : device.Programs.UiImage();
        if (!program.Id) continue;
        state.Program(program.Id);
        glUniform2f(program.Screen, static_cast<float>(std::max(screen.x, 1)),
                    static_cast<float>(std::max(screen.y, 1)));
        glUniform1f(program.Softness, batch.TextSoftness);
        const Texture* texture = batch.Texture.Get();
        state.Texture(Gpu::MainUnit, device.Cache.TextureId(texture ? *texture : *assets.White));
        if (batch.Clipped) {
            // The clip is widened to whole pixels so that partly covered ones are kept: X = 10.4
            // with a width of 5 covers pixels 10 to 16, six wide.
            int x0 = Math::FloorToInt(batch.Clip.X), y0 = Math::FloorToInt(batch.Clip.Y);
            int x1 = Math::CeilToInt(batch.Clip.X + batch.Clip.Width),
                y1 = Math::CeilToInt(batch.Clip.Y + batch.Clip.Height);
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative scissor size, so an inverted clip becomes an empty one and
            // hides the batch.
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            // The scissor box would otherwise carry over from a clipped batch before this one.
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, spans[i].Count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(spans[i].First) * 4));
        ++system.stats.UiBatches;
        ++system.stats.DrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    state.Blend(0);
    state.DepthWrite(true);
}

// ---- The subsystem --------------------------------------------------------------------------------------------

RenderSystem::RenderSystem(World& world, Window* window)
    : world(world), window(window), assets(std::make_unique<Assets>()) {
    // Without a window there is no device and Render draws nothing, but the assets above exist all
    // the same.
    if (window) {
        device = std::make_unique<Device>();
        if (!device->Ready) Log::Error("Drawing is off: the shaders do not build on this OpenGL ES stack.");
    }
    world.SetService<RenderSystem>(this);
}

RenderSystem::~RenderSystem() {
    // Another render system may have registered itself since, and its entry must not be cleared.
    if (world.Service<RenderSystem>() == this) world.SetService<RenderSystem>(nullptr);
}

Vector2Int RenderSystem::ScreenSize() const { return window ? window->DrawableSize() : HeadlessScreenSize; }

// Debug lines live for one game frame. They are cleared here rather than in Render, so rendering
// twice in a frame shows them both times.
void RenderSystem::BeginFrame() { debugLines.clear(); }

void RenderSystem::DebugText(std::string text, Vector2 position, Color tint, float size) {
    debugLines.push_back({std::move(text), position, tint, size});
}

void RenderSystem::Render() {
    // The counters are reset even when nothing will be drawn, so a run without a window reads
    // zeros instead of old numbers.
    stats = {};
    if (!window || !device || !device->Ready) return;
    Frame frame(*this, *device, *assets);
    frame.Run();
}

void RenderSystem::Draw() {
    Render();
    if (!window) return;
    // The picture is read before Present, because the back buffer's contents are not guaranteed
    // after a swap. The path is cleared on failure too, so a request is tried once and not every
    // frame.
    if (!screenshotPath.empty()) {
        std::string error;
        if (!window->SaveScreenshot(screenshotPath, error)) {
            Log::WarningFormat("Cannot save the screenshot \"{0}\": {1}", screenshotPath, error);
        }
        screenshotPath.clear();
    }
    window->Present();
}

}  // namespace Platform
