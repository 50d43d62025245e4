/*
 * Checks what the platform reports about the device and which links it hands to the opener. The
 * clock test pins the time in a World and reads it back through the device functions. The link
 * test installs an opener that records what reaches it and captures the log to count refusals.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/services/LinkOpener.h"
#include "support/LogCapture.h"

namespace {

namespace Device = Platform::Device;

TEST(DeviceTest, IdentifiersAreRandomVersionFourGuids) {
    std::set<std::string> seen;
    // The fixed 4 is the GUID's version and [89ab] its variant, whose top two bits are 10;
    // upper-case digits do not match.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 50; ++i) {
        std::string guid = Device::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so a repeated identifier would make it smaller.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(DeviceTest, LanguagesAreNamedInEnglishFromTheirCodes) {
    // Region and encoding after the language are ignored, as is case; "C", the default POSIX
    // locale, counts as English.
    const std::pair<const char*, const char*> cases[] = {
        {"de", "German"},     {"pt-BR", "Portuguese"}, {"en_US.UTF-8", "English"}, {"C", "English"},
        {"zh_CN", "Chinese"}, {"FR", "French"},        {"xx", "Unknown"},          {"", "Unknown"}};
    for (const auto& [code, name] : cases) EXPECT_EQ(Device::LanguageName(code), name) << code;
}

TEST(DeviceTest, TheTimeIsTheWorldsPinnedClockInUtc) {
    Platform::World world;
    // 14288 whole days after 1970-01-01 plus 84690 s, which is 23:31:30.
    auto pinned = std::chrono::system_clock::time_point(std::chrono::seconds(1234567890));
    world.Time.SetNow(pinned);
    EXPECT_EQ(Device::UtcText(Device::UtcNow()), "2009-02-13T23:31:30Z");
    EXPECT_FALSE(Device::Model().empty());
    EXPECT_FALSE(Device::OperatingSystem().empty());
    EXPECT_FALSE(Device::ApplicationVersion().empty());
    EXPECT_TRUE(Device::AdvertisingId().empty());
    EXPECT_TRUE(Device::InstalledPackages().empty());
}

TEST(LinkOpenerTest, OnlyWebLinksReachTheOpenerInTheirNormalForm) {
    Platform::World world;
    std::vector<std::string> opened;
    Platform::SetLinkOpener([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    Velmora::Testing::LogCapture log;
    // The scheme is lowered, while the escape %20 stays as it is.
    EXPECT_TRUE(Platform::OpenLink("HTTPS://example.com/a%20b"));
    EXPECT_FALSE(Platform::OpenLink("https://example.com/a b")) << "a link with a blank is not well-formed";
    EXPECT_FALSE(Platform::OpenLink("file:///etc/passwd"));
    EXPECT_FALSE(Platform::OpenLink("xdg-open http://example.com"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a%20b"}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 3);
}

}  // namespace
