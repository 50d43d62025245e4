#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

/// What only a phone's own system answers, asked the way a phone is asked: the advertising identifier comes later
/// (or the system cannot be asked at all), and whether another app is installed. This base class is the desktop's
/// answer from the device facts (Device.h): no advertising identifier to ask for and no installed packages. Tests
/// put a bridge of their own in place for one run.
class PhoneBridge {
public:
    /// The identifier (empty when the user withheld it), whether tracking is allowed, and an error text.
    using AdvertisingIdHandler =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

    virtual ~PhoneBridge() = default;

    /// Asks for the advertising identifier; the answer comes later, on the main thread. False when the system cannot
    /// be asked at all: then the handler is never called.
    virtual bool RequestAdvertisingId(AdvertisingIdHandler handler);
    /// True when an app with this package name is installed on the device.
    virtual bool IsPackageInstalled(std::string_view packageName);

    /// The bridge of the current run: the desktop's unless one was put in place.
    static PhoneBridge& Current();
    /// Puts a bridge in place for the current run (null: the desktop's again).
    static void Replace(std::unique_ptr<PhoneBridge> bridge);
};

}  // namespace Platform
