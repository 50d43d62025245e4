// drive: every garage car at upgrade levels 0 and 15, driven on open flat ground as a test driver would: it stands
// still on its springs, runs up through its gears to its top speed, stops in a straight line, takes full lock at
// 80 km/h without going over, and backs away from a wall it is parked against; its doors stay on throughout, and
// its engine's note follows its revolutions. Then, at each level, its crashes (DriveCrashes.h); and its chase
// camera, at three frame rates and backed up to a wall.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CarPhotos.h"
#include "DriveCrashes.h"
#include "Pilot.h"
#include "engine/camera/CameraManager.h"
#include "engine/vehicles/drive/DriveSystem.h"
#include "engine/vehicles/drive/Engine.h"
#include "engine/vehicles/drive/Gearbox.h"
#include "engine/vehicles/presentation/AdvancedCarAudio.h"
#include "engine/vehicles/presentation/CarCameras.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

/// Far from anything, on an endless flat ground of our own.
const Platform::Vector3 kTestSite{4000.0f, 0.0f, 0.0f};
const float kStep = 1.0f / 60.0f;  ///< s, one frame
const std::string kDriveScene = "DirtBowl";

struct Drive {
    Session& session;
    Platform::SceneObject& object;
    Cars::DerbyCar& car;
    Platform::Rigidbody& body;

    void Frames(int count) { session.Frames(count); }
    float Speed() const { return car.SpeedKmh(); }
    float Heading() const {
        Platform::Vector3 f = object.Forward();
        return std::atan2(f.x, f.z) * Platform::Math::Rad2Deg;
    }
    float Roll() const {
        return std::acos(Platform::Math::Clamp(object.Up().y, -1.0f, 1.0f)) * Platform::Math::Rad2Deg;
    }
    int Gear() const {
        const auto* drive = car.DriveSystem();
        return drive && drive->Gearbox ? drive->Gearbox->GearIndex() : 0;
    }
    bool DoorsOn() const { return object.Find("Doors/Left") && object.Find("Doors/Right"); }
    void Inputs(float motor, float brake, float steer) {
        car.SetMotorInput(motor);
        car.SetBrakeInput(brake);
        car.SetSteerInput(steer);
    }
    /// Holds a speed with the throttle alone.
    void Hold(float kmh, float steer) {
        float motor = Speed() < kmh ? 1.0f : 0.0f;
        Inputs(motor, 0.0f, steer);
    }
};

/// The engine's note against its revolutions, frame by frame: how far the pitch strays from the one its RPM
/// progress gives, the range it sweeps and how often it drops (a gear change lets the revolutions fall).
class Pitch {
public:
    explicit Pitch(Cars::DerbyCar& car) : car(car) {}

    void Sample() {
        const auto* audio = car.VehicleAudio();
        const Platform::AudioSource* source = audio ? audio->AudioSourceEngine() : nullptr;
        const auto* drive = car.DriveSystem();
        if (!source || !drive || !drive->Engine) return;
        const float rpm = Platform::Math::Clamp01(drive->Engine->RpmProgress());
        const float expected = Platform::Math::Lerp(audio->EnginePitchMin, audio->EnginePitchMax, rpm);
        stray = std::max(stray, std::fabs(source->Pitch - expected));
        low = std::min(low, source->Pitch);
        high = std::max(high, source->Pitch);
        const float p = source->Pitch;
        if (!falling) {
            if (p >= peak) {
                peak = p;
            } else if (peak - p > kDrop) {
                falling = true;
                trough = p;
                ++drops;
            }
        } else if (p < trough) {
            trough = p;
        } else if (p - trough > kRise) {
            falling = false;
            peak = p;
        }
        sweep = audio->EnginePitchMax - audio->EnginePitchMin;
        ++samples;
    }
    /// Close to its revolutions all the way, over most of its range, dropping at the gear changes.
    bool Follows() const { return samples > 0 && stray < 0.05f && high - low > 0.5f * sweep && drops >= 2; }
    nlohmann::json Json() const { return {{"stray", stray}, {"low", low}, {"high", high}, {"drops", drops}}; }

private:
    static constexpr float kDrop = 0.1f;   ///< a fall in pitch from a peak that counts as a gear change
    static constexpr float kRise = 0.02f;  ///< a rise from a trough that ends the fall
    Cars::DerbyCar& car;
    float stray = 0.0f, low = 1e9f, high = 0.0f, peak = 0.0f, trough = 0.0f, sweep = 0.0f;
    bool falling = false;
    int drops = 0, samples = 0;
};

float Angle(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

nlohmann::json Story(Session& session, Platform::World& world, const Platform::SceneObject& original, int level,
                     Report& report, const std::string& name) {
    Platform::SceneObject& object =
        world.Instantiate(original, kTestSite + Platform::Vector3(0, 0.2f, 0), Platform::Math::Identity());
    auto* car = object.GetComponent<Cars::DerbyCar>();
    auto* body = object.GetComponent<Platform::Rigidbody>();
    auto* configurator = object.GetComponent<Cars::CarConfigurator>();
    nlohmann::json result = nlohmann::json::object();
    if (!car || !body || !configurator) {
        report.Fail(name + " is not a derby car with a body and a configurator");
        world.Destroy(object);
        return result;
    }
    Cars::UpgradeLevels levels;
    levels.Armor = levels.Brakes = levels.Engine = levels.Handling = level;
    configurator->SetUpgradeLevels(levels);
    Drive d{session, object, *car, *body};
    std::string what = name + " at level " + std::to_string(level);

    // At rest: dropped on its springs, it settles and then stands still.
    d.Inputs(0, 0, 0);
    d.Frames(180);
    Platform::Vector3 rest = object.Position();
    d.Frames(120);
    float drift = Platform::Math::Distance(object.Position(), rest) * 1000.0f;
    result["rest_drift_mm"] = drift;
    if (drift > 5.0f) report.Fail(what + " creeps at rest");

    // Flat out: through the gears to the top speed, the engine's note following its revolutions.
    float top = 0.0f, to100 = -1.0f;
    int gear = 0;
    float heading = d.Heading();
    Pitch pitch(*car);
    for (int i = 0; i < 60 * 50; ++i) {
        d.Inputs(1, 0, 0);
        d.Frames(1);
        top = std::max(top, d.Speed());
        gear = std::max(gear, d.Gear());
        if (to100 < 0.0f && d.Speed() >= 100.0f) to100 = static_cast<float>(i + 1) * kStep;
        pitch.Sample();
    }
    result["engine_pitch"] = pitch.Json();
    if (!pitch.Follows()) report.Fail(what + "'s engine note does not follow its revolutions");
    result["top_kmh"] = top;
    result["max_kmh"] = car->PhysicsSetup.MaxSpeedKmh;
    result["top_gear"] = gear + 1;
    result["to_100_s"] = to100;
    if (top < car->PhysicsSetup.MaxSpeedKmh * 0.95f) report.Fail(what + " does not reach its top speed");

    // A hard stop: it must stay straight.
    Platform::Vector3 from = object.Position();
    float start = d.Heading();
    float stopped = -1.0f;
    for (int i = 0; i < 60 * 20 && stopped < 0.0f; ++i) {
        d.Inputs(0, 1, 0);
        d.Frames(1);
        if (std::fabs(d.Speed()) < 1.0f) stopped = static_cast<float>(i + 1) * kStep;
    }
    result["stop_m"] = Platform::Math::Distance(object.Position(), from);
    result["stop_s"] = stopped;
    result["stop_turn_deg"] = Angle(d.Heading(), start);
    if (stopped < 0.0f || Angle(d.Heading(), start) > 5.0f) report.Fail(what + " does not stop straight");
    result["straight_turn_deg"] = Angle(start, heading);

    // Full lock at 80 km/h, holding the speed with the throttle.
    for (int i = 0; i < 60 * 20 && d.Speed() < 80.0f; ++i) {
        d.Inputs(1, 0, 0);
        d.Frames(1);
    }
    float roll = 0.0f;
    for (int i = 0; i < 60 * 6; ++i) {
        d.Hold(80.0f, 1.0f);
        d.Frames(1);
        roll = std::max(roll, d.Roll());
    }
    result["lock_roll_deg"] = roll;
    result["lock_upright"] = d.Roll() < 60.0f;
    if (d.Roll() > 60.0f) report.Fail(what + " rolls over at full lock");
    for (int i = 0; i < 60 * 10 && std::fabs(d.Speed()) > 1.0f; ++i) {
        d.Inputs(0, 1, 0);
        d.Frames(1);
    }

    // Parked nose to a wall, it backs away.
    d.Inputs(0, 0, 0);
    Platform::Vector3 park = object.Position() + Platform::Vector3(0, 0.1f, 0);
    Platform::Quaternion facing = Platform::Math::LookRotation(Platform::Math::Forward);
    object.SetPose(park, facing);
    body->SetVelocity(Platform::Vector3(0.0f));
    body->SetAngularVelocity(Platform::Vector3(0.0f));
    float nose = 0.0f;
    for (const Platform::Collider* c : object.GetComponentsInChildren<Platform::Collider>()) {
        Platform::Bounds b = c->GetBounds();
        if (b.Size() != Platform::Vector3(0.0f)) nose = std::max(nose, b.Max().z - park.z);
    }
    Platform::SceneObject& wall = world.CreateObject("TestWall");
    wall.SetPosition(park + Platform::Vector3(0, 1.5f, nose + 0.6f + 0.1f));
    wall.AddComponent<Platform::BoxCollider>().Size = {8.0f, 3.0f, 1.2f};
    d.Frames(90);
    Platform::Vector3 parked = object.Position();
    for (int i = 0; i < 60 * 4; ++i) {
        d.Inputs(-1, 0, 0);
        d.Frames(1);
    }
    float back = parked.z - object.Position().z;
    result["reverse_m"] = back;
    if (back < 3.0f) report.Fail(what + " does not back away from a wall");
    result["doors_on"] = d.DoorsOn();
    if (!d.DoorsOn()) report.Fail(what + " lost a door without being hit");
    world.Destroy(wall);
    world.Destroy(object);
    session.Frames(2);
    return result;
}

/// The chase camera as a player sees it: driving a steady curve at 30, 60 and 144 frames a second, how much the car
/// wobbles on screen from frame to frame (the second difference of its place in the camera's view, 99th
/// percentile, mm; a judder shows as a wobble that does not shrink with the frame time), and, backed up to a wall,
/// that the camera stays in front of it by more than its near clip plane.
nlohmann::json ChaseCamera(Session& session, Platform::World& world, const Platform::SceneObject& original,
                           Report& report, const std::string& name) {
    nlohmann::json result = nlohmann::json::object();
    auto* manager = TessaroEngine::Cameras::CameraManager::Instance();
    auto* view = manager ? manager->CameraInterface() : nullptr;
    if (!view || !view->Camera()) {
        report.Fail("no scene camera for the chase camera");
        return result;
    }
    Platform::SceneObject& eye = view->Camera()->Owner();
    const Platform::Vector3 site = kTestSite + Platform::Vector3(0.0f, 0.0f, -600.0f);
    for (int fps : {30, 60, 144}) {
        Platform::SceneObject& object = world.Instantiate(original, site, Platform::Math::Identity());
        auto* car = object.GetComponent<Cars::DerbyCar>();
        if (auto* cameras = object.GetComponent<TessaroEngine::Vehicles::CarCameras>()) cameras->ActivateCamera();
        const Platform::SceneObject* com = object.Find("COM");
        double dt = 1.0 / fps;
        std::vector<Platform::Vector3> seen;
        for (int i = 0; i < fps * 9; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(fps);
            if (car) {
                car->SetMotorInput(car->SpeedKmh() < 60.0f ? 1.0f : 0.0f);
                car->SetSteerInput(t > 3.0f ? 0.35f : 0.0f);
            }
            session.App().Frame(dt);
            if (t > 5.0f && com) seen.push_back(eye.InverseTransformPoint(com->Position()));
        }
        std::vector<float> wobble;
        for (std::size_t i = 2; i < seen.size(); ++i)
            wobble.push_back(Platform::Math::Magnitude(seen[i] - 2.0f * seen[i - 1] + seen[i - 2]) * 1000.0f);
        std::sort(wobble.begin(), wobble.end());
        float p99 = wobble.empty() ? 0.0f : wobble[wobble.size() * 99 / 100];
        result["wobble_mm_at_" + std::to_string(fps)] = p99;
        if (p99 > 5.0f) report.Fail(name + "'s chase camera judders at " + std::to_string(fps) + " frames a second");
        view->SetTarget(nullptr);
        world.Destroy(object);
        session.Frames(2);
    }
    // Backed up to a wall: the camera must not end up behind it.
    Platform::SceneObject& object =
        world.Instantiate(original, site + Platform::Vector3(40.0f, 0.05f, 0.0f), Platform::Math::Identity());
    Platform::SceneObject& wall = world.CreateObject("TestWall");
    wall.SetPosition(object.Position() + Platform::Vector3(0.0f, 2.0f, -4.6f));
    wall.AddComponent<Platform::BoxCollider>().Size = {12.0f, 4.0f, 1.2f};
    session.Frames(60);
    if (auto* cameras = object.GetComponent<TessaroEngine::Vehicles::CarCameras>()) cameras->ActivateCamera();
    session.Frames(180);
    float wallFace = wall.Position().z + 0.6f;
    float nearClip = view->Camera()->NearClip;
    result["camera_clear_of_wall_m"] = eye.Position().z - wallFace;
    if (eye.Position().z - wallFace < nearClip) report.Fail(name + "'s chase camera looks through a wall behind it");
    view->SetTarget(nullptr);
    world.Destroy(wall);
    world.Destroy(object);
    session.Frames(2);
    return result;
}

}  // namespace

int RunDrive(const PilotOptions& options, Report& report) {
    Session session(options, false);
    if (!session.Started()) {
        report.Fail(session.Error());
        return report.Finish();
    }
    Platform::Application& app = session.App();
    Platform::World& world = app.GetWorld();
    // Any level will do to drive in, far from its walls; the dirt bowl is the cars' own.
    if (!session.GoTo(kDriveScene)) {
        report.Fail("scene \"" + kDriveScene + "\" did not load");
        return report.Finish();
    }
    Platform::SceneObject& ground = world.CreateObject("TestGround");
    ground.Layer = Platform::Layers::NameToLayer("Floor");
    ground.AddComponent<Platform::PlaneCollider>();
    nlohmann::json cars = nlohmann::json::object();
    for (const std::string& path : CarTemplates(app.Content())) {
        const Platform::SceneObject* original = app.Content().LoadTemplate(path, Platform::LoadMode::GameAssetsOnly);
        std::string name = path.substr(5);
        for (int level : {0, 15}) {
            nlohmann::json& story = cars[name][std::to_string(level)];
            story = Story(session, world, *original, level, report, name);
            story["crashes"] = Crashes(session, world, *original, level, report, name);
        }
        cars[name]["chase_camera"] = ChaseCamera(session, world, *original, report, name);
    }
    report.Json()["cars"] = cars;
    return report.Finish();
}

}  // namespace Velmora::Pilot
