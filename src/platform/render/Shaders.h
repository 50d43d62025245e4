#pragma once

// Private to the render folder: the GLSL ES 3.00 programs and where their uniforms are.

#include <array>

#include "platform/render/GlApi.h"
#include "platform/render/Material.h"

namespace Platform::Gpu {

/// Vertex attribute slots shared by every program.
enum Attribute : GLuint { PositionSlot = 0, NormalSlot = 1, UvSlot = 2, ColorSlot = 3, Uv2Slot = 4 };
/// Texture units.
enum Unit : GLint { MainUnit = 0, ShadowUnit = 1, LightmapUnit = 2 };
/// The uniform block every surface program reads, bound here.
inline constexpr GLuint FrameBinding = 0;

/// A program that shades meshes with a material.
struct SurfaceProgram {
    GLuint Id = 0;
    GLint Model = -1, NormalMatrix = -1, TilingOffset = -1, Tint = -1, Emission = -1, Surface = -1;
    GLint ReceiveShadows = -1, LightCount = -1, LightPosition = -1, LightColor = -1, LightDirection = -1;
    GLint OutlineColor = -1, OutlineWidth = -1, LightmapOn = -1, LightmapScaleOffset = -1;
};

struct DepthProgram {
    GLuint Id = 0;
    GLint Model = -1, ViewProjection = -1;
};

struct SkyProgram {
    GLuint Id = 0;
    GLint InverseViewProjection = -1, Top = -1, Horizon = -1, Bottom = -1, TowardSun = -1, SunColor = -1, Shape = -1;
};

struct UiProgram {
    GLuint Id = 0;
    GLint Screen = -1, Softness = -1;
};

class Programs {
public:
    /// Compiles everything; false (after logging the compiler's words) when a program does not build.
    bool Build();
    void Release();

    const SurfaceProgram& Surface(ShaderKind kind) const { return surfaces[static_cast<std::size_t>(kind)]; }
    const DepthProgram& Depth() const { return depth; }
    const SkyProgram& Sky() const { return sky; }
    const UiProgram& UiImage() const { return uiImage; }
    const UiProgram& UiText() const { return uiText; }

private:
    std::array<SurfaceProgram, 5> surfaces{};
    DepthProgram depth;
    SkyProgram sky;
    UiProgram uiImage;
    UiProgram uiText;
};

}  // namespace Platform::Gpu
