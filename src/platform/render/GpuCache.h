#pragma once

// Private to the render folder: buffers and textures on the GPU for the processor-side meshes and textures, made
// on first use and made again whenever the source's Version changes. Entries whose source died are freed by Sweep.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/content/Mesh.h"
#include "platform/render/GlApi.h"
#include "platform/render/Texture.h"

namespace Platform::Gpu {

struct MeshBuffers {
    GLuint Vao = 0;
    GLuint Vbo = 0;
    GLuint Ibo = 0;
    struct Range {
        GLsizei First = 0;  ///< index of the first index
        GLsizei Count = 0;
    };
    std::vector<Range> SubMeshes;
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const MeshBuffers& Buffers(const Mesh& mesh);
    GLuint TextureId(const Texture& texture);
    /// Frees what belongs to dead meshes and textures.
    void Sweep();
    void Release();

private:
    struct MeshEntry {
        Ref<Mesh> Source;
        std::uint64_t Version = 0;
        int Uploads = 0;
        MeshBuffers Gpu;
    };
    struct TextureEntry {
        Ref<Texture> Source;
        std::uint64_t Version = 0;
        GLuint Id = 0;
    };
    void Upload(const Mesh& mesh, MeshEntry& entry);
    void Upload(const Texture& texture, TextureEntry& entry);

    std::unordered_map<std::uint64_t, MeshEntry> meshes;
    std::unordered_map<std::uint64_t, TextureEntry> textures;
};

}  // namespace Platform::Gpu
