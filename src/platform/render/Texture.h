#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/math/Color.h"

namespace Platform {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

/// An RGBA8 picture kept on the processor's side, or one byte a pixel for a picture of coverage; the renderer
/// uploads it when Version changes.
class Texture final : public Object {
public:
    std::string Name;
    TextureFilter Filter = TextureFilter::Trilinear;
    TextureWrap Wrap = TextureWrap::Repeat;
    bool Mipmaps = true;
    /// One channel of coverage or distance (fonts): the renderer reads red only.
    bool SingleChannel = false;

    Texture() = default;
    Texture(int width, int height, Color fill = Color::White());
    /// A single-channel picture that keeps one byte a pixel (a font's atlas): a quarter of the memory.
    static std::unique_ptr<Texture> SingleChannelPicture(int width, int height, float fill = 0.0f);

    int Width() const { return width; }
    int Height() const { return height; }
    /// Bytes a pixel in Pixels(): 4 (RGBA), or 1 for a SingleChannelPicture.
    int Channels() const { return channels; }
    /// Rows from the top, Channels() bytes a pixel. A picture whose pixels were let go reads its file again.
    const std::vector<std::uint8_t>& Pixels() const;
    std::vector<std::uint8_t>& EditPixels();
    void Resize(int width, int height, Color fill = Color::Clear());
    void SetPixel(int x, int y, Color color);
    /// A single-channel picture's byte reads as grey with that alpha.
    Color GetPixel(int x, int y) const;
    /// Call after editing pixels so the renderer uploads them again.
    void Apply() { ++version; }
    std::uint64_t Version() const { return version; }

    /// Decodes a PNG or JPEG picture from memory; null with a reason when it is not one, or is larger than the
    /// given limit of pixels.
    static std::unique_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string& error,
                                           std::int64_t maxPixels = 4096LL * 4096LL);
    /// A picture file. A PNG's pixels are read when first asked for; other pictures are decoded at once.
    static std::unique_ptr<Texture> Load(const std::string& path, std::string& error);
    /// A picture file, decoded at once.
    static std::unique_ptr<Texture> LoadNow(const std::string& path, std::string& error);
    /// Lets go of the pixels of a picture loaded from a file and not edited since: once the renderer holds its copy,
    /// nothing else reads them, and Pixels() brings them back when something does.
    void ReleasePixels();
    /// Writes a PNG file.
    static bool SavePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgbaTopDown,
                        std::string& error);

private:
    int width = 0;
    int height = 0;
    int channels = 4;
    mutable std::vector<std::uint8_t> pixels;
    std::uint64_t version = 1;
    std::string file;  ///< the picture the pixels are still the same as; empty once edited or made in code
    mutable bool released = false;
};

}  // namespace Platform
