#include "platform/services/PhoneBridge.h"

#include <algorithm>
#include <vector>

#include "platform/scene/PerRun.h"
#include "platform/services/Device.h"

namespace Platform {

namespace {
/// The bridge a test put in place for the run; none means the desktop's.
PerRun<std::unique_ptr<PhoneBridge>> replaced;
}  // namespace

bool PhoneBridge::RequestAdvertisingId(AdvertisingIdHandler) {
    // A desktop has no advertising identifier to hand out (Device::AdvertisingId is empty): it cannot be asked.
    return false;
}

bool PhoneBridge::IsPackageInstalled(std::string_view packageName) {
    std::vector<std::string> installed = Device::InstalledPackages();
    return std::find(installed.begin(), installed.end(), packageName) != installed.end();
}

PhoneBridge& PhoneBridge::Current() {
    static PhoneBridge desktop;
    std::unique_ptr<PhoneBridge>& bridge = *replaced;
    return bridge ? *bridge : desktop;
}

void PhoneBridge::Replace(std::unique_ptr<PhoneBridge> bridge) { *replaced = std::move(bridge); }

}  // namespace Platform
