#include "platform/services/PhoneBridge.h"

#include "platform/scene/PerRun.h"

namespace Platform {

namespace {
/// The bridge a test put in place for the run; none means the desktop's.
PerRun<std::unique_ptr<PhoneBridge>> replaced;
}  // namespace

bool PhoneBridge::RequestAdvertisingId(AdvertisingIdHandler) { return false; }

bool PhoneBridge::IsPackageInstalled(std::string_view) { return false; }

PhoneBridge& PhoneBridge::Current() {
    static PhoneBridge desktop;
    std::unique_ptr<PhoneBridge>& bridge = *replaced;
    return bridge ? *bridge : desktop;
}

void PhoneBridge::Replace(std::unique_ptr<PhoneBridge> bridge) { *replaced = std::move(bridge); }

}  // namespace Platform
