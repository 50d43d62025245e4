// The chase camera as a player gets it: every garage car, from its shipped template, takes the scene's camera
// through its car cameras. Circling steadily it follows without jitter, on the same path at 30, 60 and 144 frames a
// second; along a wall and backed up against one it stays on the car's side, with the car in plain view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ProvingGround.h"
#include "engine/camera/CameraInterface.h"
#include "engine/vehicles/presentation/CarCameras.h"
#include "platform/base/Format.h"

using namespace Platform;
using TessaroEngine::Cameras::CameraInterface;
using TessaroEngine::Cameras::CameraManager;
using Velmora::Cars::DerbyCar;

namespace Velmora::Testing {
namespace {

const Cars::UpgradeLevels Stock{0, 0, 0, 0};

class ChaseCameraTest : public ProvingGround {
protected:
    ChaseCameraTest() : lens(MainCamera()) {}

    CameraInterface& Rig() { return *CameraManager::Instance()->CameraInterface(); }
    SceneObject& Eye() { return lens.Owner(); }

    /// A car that has taken the scene's camera through its own car cameras.
    DerbyCar& Follow(const std::string& path) {
        DerbyCar& car = Spawn(path, Stock);
        car.CarCameras()->ActivateCamera();
        return car;
    }

    /// The corners of the lens's near plane, where it would first cut into a wall.
    std::vector<Vector3> NearCorners() {
        const float up = std::tan(lens.FieldOfView * 0.5f * Math::Deg2Rad) * lens.NearClip;
        const float across = up * lens.Aspect();
        std::vector<Vector3> corners;
        const Vector3 centre = Eye().Position() + Eye().Forward() * lens.NearClip;
        for (float x : {-1.0f, 1.0f}) {
            for (float y : {-1.0f, 1.0f})
                corners.push_back(centre + Eye().Right() * (x * across) + Eye().Up() * (y * up));
        }
        return corners;
    }

    Camera& lens;
};

/// A wall's face toward the car: a point on it and its normal.
struct Face {
    Vector3 Point;
    Vector3 Normal;
};

TEST_F(ChaseCameraTest, CirclingItFollowsWithoutJitterOnTheSamePathAtThirtySixtyAndAHundredFortyFourFramesASecond) {
    constexpr int Rates[] = {30, 60, 144};
    constexpr int SamplesASecond = 6;  // a frame of every rate falls on each sixth of a second
    constexpr float Settle = 8.0f;     // s before the circle counts as steady
    constexpr float Seconds = 12.0f;
    for (const std::string& path : GarageCars()) {
        const std::string car = NameOf(path);
        SCOPED_TRACE(car);
        std::vector<std::vector<Vector3>> eyes, cars;
        for (int rate : Rates) {
            SCOPED_TRACE(Format("{0} frames a second", rate));
            DerbyCar& self = Follow(path);
            auto& cruise = self.Owner().AddComponent<Cruise>();
            cruise.SpeedKmh = 40.0f;
            cruise.Steer = 0.5f;
            const SceneObject& target = *Rig().Target();
            ASSERT_EQ(&target, self.COM.Get()) << "the chase camera aims at the centre of mass";
            std::vector<Vector3>& eye = eyes.emplace_back();
            std::vector<Vector3>& trail = cars.emplace_back();
            // Where the camera is from the target, in the target's own heading.
            Vector3 lastOffset(0.0f);
            float offsetJump = 0.0f;
            const int frames = static_cast<int>(Seconds) * rate;
            for (int i = 1; i <= frames; ++i) {
                Frames(1, 1.0 / rate);
                const Vector3 offset =
                    Math::Euler(0.0f, -target.EulerAngles().y, 0.0f) * (Eye().Position() - target.Position());
                if (static_cast<float>(i) > Settle * static_cast<float>(rate))
                    offsetJump = std::max(offsetJump, Math::Distance(offset, lastOffset));
                lastOffset = offset;
                if (i % (rate / SamplesASecond) == 0) {
                    eye.push_back(Eye().Position());
                    trail.push_back(target.Position());
                }
            }
            std::printf("[ CAMERA   ] %s at %d frames a second: jumps of %.4f m at most\n", car.c_str(), rate,
                        offsetJump);
            EXPECT_LT(offsetJump, 0.01f) << "m the camera jumped against the car between two frames";
            World().Destroy(self.Owner());
            Frames(1);
        }
        // The same drive at each rate, so the camera's path may be compared: once it has swung in behind, it may
        // lag by a little more or less, never by a noticeable step.
        for (std::size_t r = 1; r < eyes.size(); ++r) {
            float apart = 0.0f, carsApart = 0.0f;
            for (std::size_t k = 4 * SamplesASecond; k < eyes[0].size() && k < eyes[r].size(); ++k) {
                apart = std::max(apart, Math::Distance(eyes[0][k], eyes[r][k]));
                carsApart = std::max(carsApart, Math::Distance(cars[0][k], cars[r][k]));
            }
            std::printf("[ CAMERA   ] %s: paths %.3f m apart at %d and %d frames a second\n", car.c_str(), apart,
                        Rates[0], Rates[r]);
            ASSERT_LT(carsApart, 0.01f) << "the car drove the same circle at " << Rates[r] << " frames a second";
            EXPECT_LT(apart, 0.15f) << "m between the camera's paths at " << Rates[0] << " and " << Rates[r]
                                    << " frames a second";
        }
    }
}

TEST_F(ChaseCameraTest, AlongAWallAndBackedUpAgainstOneItStaysOnTheCarsSide) {
    for (const std::string& path : GarageCars()) {
        const std::string car = NameOf(path);
        SCOPED_TRACE(car);
        DerbyCar& self = Follow(path);
        const SceneObject& target = *Rig().Target();
        std::vector<Face> faces;
        float nearest = Math::Infinity;
        int blocked = 0;
        auto check = [&] {
            for (const Face& face : faces) {
                for (const Vector3& corner : NearCorners())
                    nearest = std::min(nearest, Math::Dot(corner - face.Point, face.Normal));
            }
            const Vector3 sight = target.Position() - Eye().Position();
            RaycastHit hit;
            if (app->Physics().Raycast(Eye().Position(), Math::Normalized(sight), hit, Math::Magnitude(sight),
                                       Layers::GetMask({"Default"})))
                ++blocked;
        };

        // Along a wall on the left, drifting toward it.
        const Vector3 start = self.Owner().Position();
        // 100 m long, as an arena's wall is (queries against far longer boxes grow unreliable).
        const BoxCollider& alongside = Wall(start + Vector3(-2.4f, 2.0f, 40.0f), {1.0f, 4.0f, 100.0f});
        faces.push_back({start + Vector3(-1.9f, 0.0f, 0.0f), Math::Right});
        auto& cruise = self.Owner().AddComponent<Cruise>();
        cruise.SpeedKmh = 40.0f;
        cruise.Steer = -0.03f;
        for (int i = 0; i < 8 * 60; ++i) {
            Frames(1, 1.0 / 60.0);
            check();
        }
        cruise.SetEnabled(false);
        self.SetSteerInput(0.0f);
        self.SetMotorInput(0.0f);
        self.SetBrakeInput(1.0f);
        SimulateUntil([&] { return Math::Magnitude(self.Rigidbody()->Velocity()) < 0.1f; }, 10.0f);
        self.SetBrakeInput(0.0f);

        // Backed up at full throttle into a wall behind it, and held there.
        const Vector3 back = self.Owner().Position() - self.Owner().Forward() * 8.0f;
        const BoxCollider& behind =
            Wall(back + Math::Up * 2.0f, {20.0f, 4.0f, 1.0f}, Math::Euler(0.0f, self.Owner().EulerAngles().y, 0.0f));
        faces.push_back({back + self.Owner().Forward() * 0.5f, self.Owner().Forward()});
        cruise.SetEnabled(true);
        cruise.SpeedKmh = -1.0f;
        cruise.Steer = 0.0f;
        for (int i = 0; i < 6 * 60; ++i) {
            Frames(1, 1.0 / 60.0);
            check();
        }
        EXPECT_LT(Math::Dot(self.Owner().Position() - faces[1].Point, faces[1].Normal), 3.0f)
            << "the car reached the wall behind it";
        std::printf("[ CAMERA   ] %s: the lens kept %.2f m from the walls, the car hidden in %d frames\n", car.c_str(),
                    nearest, blocked);
        EXPECT_GE(nearest, 0.0f) << "m of the lens on the car's side of a wall; below 0 it cuts through";
        EXPECT_EQ(blocked, 0) << "frames with a wall between the camera and the car";
        World().Destroy(alongside.Owner());
        World().Destroy(behind.Owner());
        World().Destroy(self.Owner());
        Frames(1);
    }
}

}  // namespace
}  // namespace Velmora::Testing
