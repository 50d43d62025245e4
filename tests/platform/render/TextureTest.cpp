// Pictures read from files: their size is known at once, their pixels when first asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/render/Texture.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Velmora::Testing;

namespace {

TEST(TextureTest, APngIsDecodedWhenItsPixelsAreFirstAskedFor) {
    std::vector<std::uint8_t> drawn(3 * 2 * 4, 0);
    for (std::size_t i = 0; i < drawn.size(); i += 4) drawn[i] = drawn[i + 3] = 255;  // opaque red
    drawn[4 * 4 + 1] = 200;                                                           // one yellow pixel
    std::string error;
    std::string path = testing::TempDir() + "texture-check.png";
    ASSERT_TRUE(Texture::SavePng(path, 3, 2, drawn, error)) << error;

    auto texture = Texture::Load(path, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), drawn);
    texture->ReleasePixels();
    EXPECT_EQ(texture->GetPixel(1, 1).g, 200.0f / 255.0f) << "read again after letting go";

    // A file whose body was cut off after the header still loads, and is a plain picture of its size once read.
    std::filesystem::resize_file(path, 40);
    auto cut = Texture::Load(path, error);
    ASSERT_TRUE(cut) << error;
    LogCapture log;
    EXPECT_EQ(cut->Pixels().size(), drawn.size());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read"));

    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a picture";
    EXPECT_FALSE(Texture::Load(path, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
