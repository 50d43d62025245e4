/*
 * Registers two classes that share the simple name Handle and looks them up by string, comparing
 * the address of the result with the one TypeOf gives. The order of registration matters, because
 * it decides which class the short name finds.
 */
#include <gtest/gtest.h>

#include "platform/base/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace FirstLayer {
class Handle : public Platform::Component {};
}  // namespace FirstLayer
namespace SecondLayer {
class Handle : public Platform::Component {};
}  // namespace SecondLayer

TEST(TypeNames, TwoNamespacesMayShareASimpleNameAndAreFoundByTheirFullNames) {
    Platform::RegisterSceneTypes();
    Platform::RegisterType<FirstLayer::Handle, Platform::Component>();
    EXPECT_EQ(Platform::FindType("Handle"), &Platform::TypeOf<FirstLayer::Handle>());
    Platform::RegisterType<SecondLayer::Handle, Platform::Component>();
    Platform::RegisterType<SecondLayer::Handle, Platform::Component>();  // again: no change
    // The second Handle must not take over the short name; only its full name reaches it.
    EXPECT_EQ(Platform::FindType("Handle"), &Platform::TypeOf<FirstLayer::Handle>()) << "the first keeps the name";
    EXPECT_EQ(Platform::FindType("FirstLayer::Handle"), &Platform::TypeOf<FirstLayer::Handle>());
    EXPECT_EQ(Platform::FindType("SecondLayer::Handle"), &Platform::TypeOf<SecondLayer::Handle>());
}
