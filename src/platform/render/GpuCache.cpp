/*
 * Keeps a GPU copy of each mesh and texture that is asked for, keyed by instance id. A lookup
 * uploads on first use or when the source's Version has changed, and otherwise returns what is
 * there. Sweep frees the entries whose source object is gone, and Release frees everything. All of
 * these call OpenGL and need its context current.
 */
#include "platform/render/GpuCache.h"

#include <cmath>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/render/Shaders.h"

namespace Platform::Gpu {
namespace {

/// One vertex as the GPU reads it: 44 bytes.
struct PackedVertex {
    float Position[3];
    float Normal[3];
    float Uv[2];
    // Four bytes here keep Uv2 aligned at offset 36, so the struct has no padding.
    std::uint8_t Color[4];
    float Uv2[2];
};
// The attribute pointers use this size as their stride, so a change of layout has to be
// deliberate.
static_assert(sizeof(PackedVertex) == 44);

// Clamps first, so values above 1 saturate instead of wrapping round; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(v) * 255.0f)); }

void FreeBuffers(MeshBuffers& gpu) {
    if (gpu.Vao) glDeleteVertexArrays(1, &gpu.Vao);
    if (gpu.Vbo) glDeleteBuffers(1, &gpu.Vbo);
    if (gpu.Ibo) glDeleteBuffers(1, &gpu.Ibo);
    // Zeroes the names, so a second call deletes nothing and a later upload would create new ones.
    gpu = {};
}

}  // namespace

// The GL objects are deleted by Release, which has to run earlier, while the context is still
// current.
GpuCache::~GpuCache() = default;

void GpuCache::Release() {
    for (auto& [id, entry] : meshes) FreeBuffers(entry.Gpu);
    for (auto& [id, entry] : textures) glDeleteTextures(1, &entry.Id);
    meshes.clear();
    textures.clear();
}

// Erasing returns the next entry, so the iterator is advanced by hand only for entries that stay.
// A reference obtained from Buffers is dead once its entry is erased here.
void GpuCache::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.Source) {
            ++it;
            continue;
        }
        FreeBuffers(it->second.Gpu);
        it = meshes.erase(it);
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.Source) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.Id);
        it = textures.erase(it);
    }
}

const MeshBuffers& GpuCache::Buffers(const Mesh& mesh) {
    MeshEntry& entry = meshes[mesh.InstanceId()];
    // WasSet tells a fresh entry from a filled one, so a new mesh is uploaded even if its version
    // happens to equal the entry's initial value.
    if (!entry.Source.WasSet() || entry.Version != mesh.Version()) {
        entry.Source = Ref<Mesh>(const_cast<Mesh*>(&mesh));
        Upload(mesh, entry);
        entry.Version = mesh.Version();
    }
    return entry.Gpu;
}

void GpuCache::Upload(const Mesh& mesh, MeshEntry& entry) {
    MeshBuffers& gpu = entry.Gpu;
    // The vertex layout is recorded once in the vertex array object; later uploads only replace
    // the contents of the same buffers.
    if (!gpu.Vao) {
        glGenVertexArrays(1, &gpu.Vao);
        glGenBuffers(1, &gpu.Vbo);
        glGenBuffers(1, &gpu.Ibo);
        // Bound before the index buffer, because that binding is stored in the vertex array
        // object.
        glBindVertexArray(gpu.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ibo);
        // With a vertex buffer bound, GL takes this pointer argument as a byte offset into it.
        auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(PositionSlot);
        glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              at(offsetof(PackedVertex, Position)));
        glEnableVertexAttribArray(NormalSlot);
        glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              at(offsetof(PackedVertex, Normal)));
        glEnableVertexAttribArray(UvSlot);
        glVertexAttribPointer(UvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), at(offsetof(PackedVertex, Uv)));
        glEnableVertexAttribArray(ColorSlot);
        // GL_TRUE maps the bytes 0 to 255 back to 0 to 1 for the shader.
        glVertexAttribPointer(ColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                              at(offsetof(PackedVertex, Color)));
        glEnableVertexAttribArray(Uv2Slot);
        glVertexAttribPointer(Uv2Slot, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), at(offsetof(PackedVertex, Uv2)));
    } else {
        glBindVertexArray(gpu.Vao);
        // The array buffer binding is not part of the vertex array object, so it is set again for
        // glBufferData below.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    }
    ++entry.Uploads;
    // A mesh that keeps changing (particles, dents) is told to the driver as such.
    GLenum usage = entry.Uploads > 2 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

    std::size_t count = mesh.Vertices.size();
    // Normals are made for a mesh that has none, as RecalculateNormals would.
    std::vector<Vector3> madeNormals;
    const std::vector<Vector3>* normals = &mesh.Normals;
    // A normal list of the wrong length is replaced as a whole. The work happens on a scratch
    // mesh, so the caller's mesh stays as it was.
    if (mesh.Normals.size() != count) {
        Mesh copy;
        copy.Vertices = mesh.Vertices;
        copy.SubMeshes = mesh.SubMeshes;
        copy.RecalculateNormals();
        madeNormals = std::move(copy.Normals);
        normals = &madeNormals;
    }
    std::vector<PackedVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        PackedVertex& v = vertices[i];
        const Vector3& p = mesh.Vertices[i];
        const Vector3& n = (*normals)[i];
        // Short or missing lists are padded, with zero coordinates here and white below, so that
        // every vertex is complete.
        Vector2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : Vector2(0.0f);
        Color c = i < mesh.Colors.size() ? mesh.Colors[i] : Color::White();
        Vector2 uv2 = mesh.Uv2(i);
        v = {{p.x, p.y, p.z},
             {n.x, n.y, n.z},
             {uv.x, uv.y},
             {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
             {uv2.x, uv2.y}};
    }
    // Allocates the storage anew, so a mesh may grow or shrink between uploads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.empty() ? nullptr : vertices.data(), usage);

    std::vector<std::uint32_t> indices;
    gpu.SubMeshes.clear();
    // Limits the warning to one for each upload, however many lists are bad.
    bool reported = false;
    for (const auto& list : mesh.SubMeshes) {
        MeshBuffers::Range range;
        // Counted in indices, not bytes. All lists share one index buffer, and each range marks
        // where its own begins.
        range.First = static_cast<GLsizei>(indices.size());
        bool valid = list.size() % 3 == 0;
        // One index out of range rejects the whole list.
        for (std::uint32_t index : list) valid = valid && index < count;
        if (valid) {
            indices.insert(indices.end(), list.begin(), list.end());
            range.Count = static_cast<GLsizei>(list.size());
        } else if (!reported) {
            // Drawing an index past the vertices is undefined on the GPU: skip the list instead.
            Log::WarningFormat(
                "Mesh \"{0}\" has a triangle list with an index past its {1} vertices (or a count "
                "that is not a multiple of 3); that list is not drawn.",
                mesh.Name, count);
            reported = true;
        }
        // Added for a rejected list too, so range i still belongs to submesh i. Lists of 6, a
        // rejected 4 and 3 indices start at 0, 6 and 6.
        gpu.SubMeshes.push_back(range);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.empty() ? nullptr : indices.data(), usage);
    // Unbound so that a later index buffer binding elsewhere cannot alter this mesh's vertex array
    // object.
    glBindVertexArray(0);
}

GLuint GpuCache::TextureId(const Texture& texture) {
    TextureEntry& entry = textures[texture.InstanceId()];
    if (!entry.Source.WasSet() || entry.Version != texture.Version()) {
        entry.Source = Ref<Texture>(const_cast<Texture*>(&texture));
        Upload(texture, entry);
        // Upload reads the pixels, so they are released only after it has finished.
        entry.Version = texture.Version();
        // The driver has its own copy now.
        const_cast<Texture&>(texture).ReleasePixels();
    }
    return entry.Id;
}

void GpuCache::Upload(const Texture& texture, TextureEntry& entry) {
    // A changed texture keeps its id, so ids handed out earlier show the new picture.
    if (!entry.Id) glGenTextures(1, &entry.Id);
    // Leaves this texture bound on the main unit; draw code cannot count on an earlier binding
    // surviving a lookup.
    glActiveTexture(GL_TEXTURE0 + MainUnit);
    glBindTexture(GL_TEXTURE_2D, entry.Id);
    int w = texture.Width();
    int h = texture.Height();
    const auto& pixels = texture.Pixels();
    const auto stride = static_cast<std::size_t>(texture.Channels());  // bytes a pixel on this side
    // The cast makes the whole product size_t, so large pictures do not overflow int. A 4 x 2
    // picture with 4 channels needs 32 bytes.
    bool usable = w > 0 && h > 0 && pixels.size() >= static_cast<std::size_t>(w) * h * stride;
    if (!usable) {
        // An empty picture draws as white rather than as whatever the driver has.
        w = h = 1;
    }
    // Decides the upload format: one byte a pixel if the texture asks for it or has no more, else
    // four.
    std::size_t channels = texture.SingleChannel || stride == 1 ? 1 : 4;
    std::size_t row = static_cast<std::size_t>(w) * channels;
    // Freed after the upload: the driver keeps its own copy, and the largest picture's rows would stay resident.
    std::vector<std::uint8_t> staging(row * static_cast<std::size_t>(h));
    if (!usable) {
        std::memset(staging.data(), 255, staging.size());
    } else {
        // Rows come from the top; texture coordinates count from the bottom, so the last row goes first.
        for (int y = 0; y < h; ++y) {
            // With h = 3, staging row 0 comes from source row 2 and row 2 from source row 0.
            const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(h - 1 - y) * w * stride;
            std::uint8_t* to = staging.data() + static_cast<std::size_t>(y) * row;
            if (channels == stride) {
                std::memcpy(to, from, row);
            } else {
                // Keeps the first channel of each pixel: with a stride of 4, bytes 0, 4, 8 and so
                // on.
                for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) to[x] = from[x * stride];
            }
        }
    }
    // Staging rows are tightly packed. Under GL's default alignment of 4, a single-channel row 3
    // pixels wide would be read as 4 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (channels == 1) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, staging.data());
        // Green and blue read the red channel, so the shader sees grey instead of shades of red.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, staging.data());
    }
    bool mipmaps = texture.Mipmaps && usable;
    GLint magnify = texture.Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the minifying filter must not be a mipmap one: GL's default is, and a
    // texture lacking those levels is incomplete and samples as black.
    GLint minify = magnify;
    if (mipmaps) {
        switch (texture.Filter) {
            case TextureFilter::Point:
                minify = GL_NEAREST_MIPMAP_NEAREST;
                break;
            case TextureFilter::Bilinear:
                minify = GL_LINEAR_MIPMAP_NEAREST;
                break;
            case TextureFilter::Trilinear:
                minify = GL_LINEAR_MIPMAP_LINEAR;
                break;
        }
        // Builds the smaller levels from level 0, so it has to follow glTexImage2D.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // Any mode other than Repeat clamps to the edge, on both axes.
    GLint wrap = texture.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace Platform::Gpu
