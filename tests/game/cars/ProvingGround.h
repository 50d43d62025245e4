#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/CameraManager.h"
#include "engine/core/TessaroCore.h"
#include "game/Game.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "game/management/CarDatabase.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A check that fails on a garage car because of its tuning or its template (preset values, masses, gear bands,
/// part layout), not because of the code. A listed case is expected to fail: it is reported, not counted, until the
/// content is mended; then it passes and must be struck from the list. Level -1 stands for both levels, car "*"
/// for every car.
struct TuningFault {
    std::string_view Car;
    int Level;
    std::string_view Check;
    std::string_view Why;
};

inline const std::vector<TuningFault> KnownTuningFaults = {};

/// Holds a car at a speed (full throttle below it, none above) and a steering input, every physics step, as a
/// driver's controller does: the brake is let off first, and a wish against the travel brakes instead.
class Cruise : public Platform::Component {
public:
    float SpeedKmh = 0.0f;  ///< km/h; negative reverses at full throttle
    float Steer = 0.0f;     ///< -1..1

protected:
    void OnPhysicsStep() override {
        auto* car = GetComponent<Cars::DerbyCar>();
        if (!car) return;
        car->SetSteerInput(Steer);
        car->SetBrakeInput(0.0f);
        if (SpeedKmh < 0.0f) {
            car->SetMotorInput(-1.0f);
        } else {
            car->SetMotorInput(car->SpeedKmh() < SpeedKmh ? 1.0f : 0.0f);
        }
    }
};

/// A headless game on the shipped content with an endless flat floor, where the garage cars are spawned from their
/// real templates and tuned to upgrade levels as the garage does it.
class ProvingGround : public testing::Test {
protected:
    ProvingGround() {
        RegisterGameTypes();
        Platform::ApplicationOptions options = GameOptions(data);
        app = std::make_unique<Platform::Application>(options);
        if (!app->Start()) throw std::runtime_error(app->Error());
        Platform::SceneObject& floor = World().CreateObject("Floor");
        floor.Layer = Platform::Layers::NameToLayer("Floor");
        floor.AddComponent<Platform::PlaneCollider>();
    }

    Platform::World& World() { return app->GetWorld(); }
    Platform::ContentLibrary& Content() { return app->Content(); }

    /// The garage's cars: those of the shipped car database when there is one, else every template directly under
    /// "Cars/" that carries a derby car.
    std::vector<std::string> GarageCars() {
        std::vector<std::string> cars;
        for (auto* database : Content().LoadAll<Management::CarDatabase>("", Platform::LoadMode::GameAssetsOnly)) {
            for (const auto& car : database->Cars) {
                if (car) cars.push_back("Cars/" + car->Owner().Name);
            }
        }
        if (!cars.empty()) return cars;
        for (const auto& [path, extension] : Content().ResourcePaths(Platform::LoadMode::GameAssetsOnly)) {
            if (extension != "yaml" || !path.starts_with("Cars/") || path.find('/', 5) != std::string::npos) continue;
            if (path == "Cars/CarBase") continue;
            Platform::SceneObject* original = Content().LoadTemplate(path, Platform::LoadMode::GameAssetsOnly);
            if (original && original->GetComponent<Cars::DerbyCar>()) cars.push_back(path);
        }
        return cars;
    }

    /// A copy of a car template standing on the floor, tuned to the levels on its first frame (which has run).
    Cars::DerbyCar& Spawn(const std::string& path, const Cars::UpgradeLevels& levels,
                          const Platform::Vector3& position = {0.0f, 0.0f, 0.0f},
                          const Platform::Quaternion& rotation = Platform::Math::Identity()) {
        Platform::SceneObject* original = Content().LoadTemplate(path, Platform::LoadMode::GameAssetsOnly);
        if (!original) throw std::runtime_error("no car template " + path);
        Platform::SceneObject& copy = World().Instantiate(*original, position, rotation);
        auto* car = copy.GetComponent<Cars::DerbyCar>();
        car->Configurator()->SetUpgradeLevels(levels);
        Frames(1);
        return *car;
    }

    /// A static block on the "Default" layer, as the arenas' walls are.
    Platform::BoxCollider& Wall(const Platform::Vector3& center, const Platform::Vector3& size,
                                const Platform::Quaternion& rotation = Platform::Math::Identity()) {
        Platform::SceneObject& o = World().CreateObject("Wall");
        o.SetPose(center, rotation);
        auto& box = o.AddComponent<Platform::BoxCollider>();
        box.Size = size;
        return box;
    }

    /// The scene's main camera with the framework's camera system on it, for the cars' cameras to take.
    Platform::Camera& MainCamera() {
        Platform::SceneObject& o = World().CreateObject("Camera");
        o.Tag = "MainCamera";
        auto& lens = o.AddComponent<Platform::Camera>();
        TessaroEngine::Core::TessaroCore::Kickstart();
        Frames(1);
        return lens;
    }

    void Frames(int count, double seconds = Platform::Clock::StepTime) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    /// Whole physics steps covering the simulated time.
    void Simulate(float seconds) { Frames(static_cast<int>(std::lround(seconds / Platform::Clock::StepTime))); }
    /// Physics steps until the condition holds or the time is up; the seconds it took.
    template <class F>
    float SimulateUntil(F condition, float limit) {
        float t = 0.0f;
        while (t < limit && !condition()) {
            Frames(1);
            t += Platform::Clock::StepTime;
        }
        return t;
    }

    /// "Dustrunner" for "Cars/Dustrunner".
    static std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    static const TuningFault* FindTuningFault(std::string_view car, int level, std::string_view check) {
        for (const TuningFault& fault : KnownTuningFaults) {
            if ((fault.Car == "*" || fault.Car == car) && (fault.Level == -1 || fault.Level == level) &&
                fault.Check == check)
                return &fault;
        }
        return nullptr;
    }

    /// One check of one car at one level: it must pass, unless it is a known tuning fault, which must fail.
    static void ExpectOfCar(bool passed, std::string_view car, int level, std::string_view check,
                            const std::string& measured) {
        if (const TuningFault* fault = FindTuningFault(car, level, check)) {
            if (passed) {
                ADD_FAILURE() << car << " at level " << level << ": \"" << check << "\" passes now (" << measured
                              << "): strike it from KnownTuningFaults.";
            } else {
                std::printf("[ TUNING   ] %.*s at level %d: %.*s fails as expected: %s (%.*s)\n",
                            static_cast<int>(car.size()), car.data(), level, static_cast<int>(check.size()),
                            check.data(), measured.c_str(), static_cast<int>(fault->Why.size()), fault->Why.data());
            }
            return;
        }
        EXPECT_TRUE(passed) << car << " at level " << level << ": " << check << ": " << measured;
    }

    TempFolder data;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
