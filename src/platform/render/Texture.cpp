/*
 * Decodes, edits, saves and lazily reloads pictures. FromSurface turns what SDL_image decoded into
 * a Texture for Decode and LoadNow, while Load reads just the header of a PNG and leaves the
 * pixels until Pixels is called. The file path and the released flag tie this together: pixels can
 * be dropped only while the path is set, and EditPixels and Resize clear it. The version rises on
 * Resize and Apply, not on a reload or SetPixel.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/math/Math.h"

namespace Platform {
namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(v) * 255.0f)); }

// Takes over the surface and frees it on every path, so callers must not touch it afterwards.
std::unique_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string& error, std::int64_t maxPixels) {
    if (!loaded) {
        error = Format("not a picture ({0})", IMG_GetError());
        return nullptr;
    }
    if (static_cast<std::int64_t>(loaded->w) * loaded->h > maxPixels || loaded->w <= 0 || loaded->h <= 0) {
        error = Format("picture of {0} x {1} pixels is too large", loaded->w, loaded->h);
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    // On a little-endian machine this format lies in memory as R, G, B, A, the order SetPixel and
    // GetPixel use.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = Format("cannot convert the picture ({0})", SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->Resize(rgba->w, rgba->h);
    auto& pixels = texture->EditPixels();
    SDL_LockSurface(rgba);
    // Copied row by row, because a surface's pitch may be longer than its width times 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->Apply();
    return texture;
}

// The limit is on the product, so 32768 x 8192 still passes. At 4 bytes a pixel it comes to 1 GiB.
constexpr std::int64_t MaxFilePixels = 16384LL * 16384LL;

/// Width and height from a PNG file's header; empty when the file is not a PNG or cannot be read.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Holds 8 bytes of signature, 4 of chunk length, the name IHDR, then the width at 16 and the
    // height at 20, highest byte first: 00 00 04 00 is 1024.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    auto bigEndian = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    std::uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

Texture::Texture(int width, int height, Color fill) { Resize(width, height, fill); }

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (released) {
        // Cleared before the read, so a failed one is warned about once and the white picture
        // stays until the next ReleasePixels. The size must match because callers index by width
        // and height.
        released = false;
        std::string error;
        auto again = LoadNow(file, error);
        if (again && again->width == width && again->height == height) {
            pixels = std::move(again->pixels);
        } else {
            Log::Warning(
                Format("The picture \"{0}\" could not be read: {1}", file, again ? "its size changed" : error));
            pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);  // plain white, never a short buffer
        }
    }
    return pixels;
}

std::vector<std::uint8_t>& Texture::EditPixels() {
    // The pixels must be back before the path is cleared, or there would be nothing to read them
    // from.
    Pixels();
    file.clear();
    return pixels;
}

void Texture::ReleasePixels() {
    if (file.empty() || released) return;
    // The swap gives the memory back; clear would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels);
    released = true;
}

void Texture::Resize(int newWidth, int newHeight, Color fill) {
    released = false;
    file.clear();
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    const std::array<std::uint8_t, 4> texel{Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(texel.begin(), texel.end(), pixels.begin() + i);
    ++version;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // The version stays as it is, so many pixels can be set before a single Apply. At width 10, x
    // 3 and y 2 start at byte (2 * 10 + 3) * 4 = 92.
    EditPixels();
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    pixels[i] = Byte(color.r);
    pixels[i + 1] = Byte(color.g);
    pixels[i + 2] = Byte(color.b);
    pixels[i + 3] = Byte(color.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const auto& data = Pixels();
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {data[i] / 255.0f, data[i + 1] / 255.0f, data[i + 2] / 255.0f, data[i + 3] / 255.0f};
}

std::unique_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string& error,
                                         std::int64_t maxPixels) {
    if (bytes.empty()) {
        error = "no data";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream. The result has no file, so ReleasePixels leaves it
    // alone.
    return FromSurface(IMG_Load_RW(stream, 1), error, maxPixels);
}

std::unique_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
    // A PNG tells its size in its first 24 bytes: the pixels are read when something first asks for them, so that a
    // run without a screen, or a level that never shows a picture, does not pay for decoding it.
    if (auto size = PngSize(path)) {
        if (static_cast<std::int64_t>(size->first) * size->second > MaxFilePixels) {
            error = Format("picture of {0} x {1} pixels is too large", size->first, size->second);
            return nullptr;
        }
        // Only the header has been checked: a PNG damaged further on still loads here, and the
        // failure shows later as a warning and a white picture from Pixels, not in error.
        auto texture = std::make_unique<Texture>();
        texture->width = size->first;
        texture->height = size->second;
        texture->file = path;
        texture->released = true;
        return texture;
    }
    return LoadNow(path, error);
}

std::unique_ptr<Texture> Texture::LoadNow(const std::string& path, std::string& error) {
    auto texture = FromSurface(IMG_Load(path.c_str()), error, MaxFilePixels);
    // Set last, since EditPixels inside FromSurface clears it.
    if (texture) texture->file = path;
    return texture;
}

bool Texture::SavePng(const std::string& path, int w, int h, std::span<const std::uint8_t> rgba, std::string& error) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
        error = "no picture to save";
        return false;
    }
    // The surface borrows the caller's bytes, so freeing it leaves them in place; the cast is
    // there because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Platform
