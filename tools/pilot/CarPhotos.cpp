// The tour's car pictures: every garage car in the arena from several sides, whole and wrecked (by real rams), and
// the six lined up at 40 m, the distance at which a player must tell them apart.
#include "CarPhotos.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/camera/CameraManager.h"
#include "engine/vehicles/presentation/CarCameras.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

/// The scene the cars are shown in, and a clear spot in it.
const std::string kStudioScene = "DirtBowl";
const Platform::Vector3 kSpot{10.0f, 0.0f, 6.0f};
/// The base every car extends; it is not a car of its own.
const std::string kBaseTemplate = "Cars/CarBase";
/// The car the effects are shown on (two exhausts for the nitro), when there is one.
const std::string kEffectsCar = "Cars/Bullhorn";
/// The body skins a car can be painted in.
const std::string kBodySkins = "Cars/Skins/Body";

struct View {
    const char* Name;
    float Azimuth;    ///< degrees round the car from straight ahead, toward its right
    float Elevation;  ///< degrees above the horizon
};

const View kViews[] = {
    {"front-left", -35.0f, 12.0f}, {"rear-right", 145.0f, 14.0f}, {"left", -90.0f, 4.0f}, {"front", 0.0f, 6.0f},
    {"rear", 180.0f, 8.0f},        {"above", -140.0f, 48.0f},     {"top", -90.0f, 85.0f},
};

Platform::Bounds DrawnBounds(const Platform::SceneObject& root) {
    Platform::Bounds bounds(root.Position(), Platform::Vector3(0.0f));
    bool first = true;
    for (Platform::MeshRenderer* renderer : root.GetComponentsInChildren<Platform::MeshRenderer>()) {
        Platform::Bounds b = renderer->Bounds();
        if (b.Size() == Platform::Vector3(0.0f)) continue;
        if (first) {
            bounds = b;
            first = false;
        } else {
            bounds.Encapsulate(b);
        }
    }
    return bounds;
}

/// Puts the camera on a sphere round the bounds, far enough to frame them.
void Frame(Platform::SceneObject& camera, const Platform::Camera& lens, const Platform::Bounds& bounds,
           const Platform::Quaternion& heading, const View& view) {
    float radius = Platform::Math::Magnitude(bounds.Extents);
    float half = std::min(lens.FieldOfView, lens.FieldOfView * lens.Aspect()) * 0.5f * Platform::Math::Deg2Rad;
    float distance = radius / std::sin(half) * 0.62f;
    float a = view.Azimuth * Platform::Math::Deg2Rad;
    float e = view.Elevation * Platform::Math::Deg2Rad;
    Platform::Vector3 local(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));
    Platform::Vector3 eye = bounds.Center + heading * local * distance;
    camera.SetPosition(eye);
    camera.LookAt(bounds.Center);
}

/// Triangles drawn for a car: every mesh under it.
std::size_t Triangles(const Platform::SceneObject& root) {
    std::size_t count = 0;
    for (const Platform::MeshFilter* filter : root.GetComponentsInChildren<Platform::MeshFilter>()) {
        if (const Platform::Mesh* mesh = filter->DrawnMesh()) {
            for (const auto& indices : mesh->SubMeshes) count += indices.size() / 3;
        }
    }
    return count;
}

/// Shows the roof sign, as a match does.
void ShowNumber(Platform::SceneObject& car) {
    if (auto* visuals = car.GetComponent<Cars::DerbyCarVisuals>()) visuals->SetRoofNumberPlateEnabled(true);
}

/// The player's views: the car takes the scene's camera over (as a match does for the player's car), drives a
/// slow curve and is shot from its chase camera, then from its bonnet camera.
void PlayerViews(Session& session, Platform::SceneObject& car, Platform::Camera& tour,
                 std::vector<Platform::Ref<Platform::Camera>>& sceneCameras,
                 const std::function<void(const std::string&)>& shoot, const std::string& name) {
    auto* cameras = car.GetComponent<TessaroEngine::Vehicles::CarCameras>();
    auto* manager = TessaroEngine::Cameras::CameraManager::Instance();
    auto* view = manager ? manager->CameraInterface() : nullptr;
    auto* driven = car.GetComponent<Cars::DerbyCar>();
    if (!cameras || !view || !driven) return;
    tour.SetEnabled(false);
    for (auto& camera : sceneCameras) {
        if (camera) camera->SetEnabled(true);
    }
    cameras->ActivateCamera();
    for (int i = 0; i < 150; ++i) {
        driven->SetMotorInput(0.55f);
        driven->SetSteerInput(0.25f);
        session.Frames(1);
    }
    shoot("chase-" + name);
    view->SetCameraByType(TessaroEngine::Cameras::CameraType::FirstPerson);
    session.Frames(2);
    shoot("bonnet-" + name);
    for (int i = 0; i < 120; ++i) {
        driven->SetMotorInput(0.0f);
        driven->SetBrakeInput(1.0f);
        session.Frames(1);
    }
    driven->ResetInput();
    view->SetTarget(nullptr);
    for (auto& camera : sceneCameras) {
        if (camera) camera->SetEnabled(false);
    }
    tour.SetEnabled(true);
}

/// Nitro out of a car's pipes, its tyres smoking in a slide, and the sparks of a hit, each caught at its height.
void Effects(Session& session, Platform::World& world, Platform::ContentLibrary& content,
             const std::vector<std::string>& cars, Platform::SceneObject& cameraObject, Platform::Camera& lens,
             const std::function<void(const std::string&)>& shoot) {
    std::string path = cars.front();
    for (const std::string& name : cars) {
        if (name == kEffectsCar) path = name;
    }
    const Platform::SceneObject* original = content.LoadTemplate(path, Platform::LoadMode::GameAssetsOnly);
    const Platform::Quaternion heading = Platform::Math::Euler({0.0f, -60.0f, 0.0f});
    const Platform::Vector3 start = kSpot + Platform::Vector3(14.0f, 0.05f, 8.0f);

    Platform::SceneObject& car = world.Instantiate(*original, start, heading);
    auto* driven = car.GetComponent<Cars::DerbyCar>();
    session.Play(1.5);
    if (!driven) {
        world.Destroy(car);
        return;
    }
    driven->HasNitro = true;
    driven->NitroTimeMax = 10.0f;
    for (int i = 0; i < 45; ++i) {
        driven->SetNitroInput(1);
        session.Frames(1);
    }
    View behind{"nitro", 160.0f, 10.0f};
    Frame(cameraObject, lens, DrawnBounds(car), car.Rotation(), behind);
    shoot("fx-nitro");
    driven->SetNitroInput(0);
    // A slide: on with the nitro a little longer, then full lock.
    for (int i = 0; i < 40; ++i) {
        driven->SetNitroInput(1);
        session.Frames(1);
    }
    driven->SetNitroInput(0);
    for (int i = 0; i < 45; ++i) {
        driven->SetMotorInput(1.0f);
        driven->SetSteerInput(1.0f);
        session.Frames(1);
    }
    View wide{"slide", -120.0f, 14.0f};
    Platform::Bounds around = DrawnBounds(car);
    around.Extents *= 1.6f;
    Frame(cameraObject, lens, around, car.Rotation(), wide);
    shoot("fx-tyre-smoke");
    world.Destroy(car);
    session.Frames(2);

    // A hit: a second car into the first's side, caught a moment after they meet.
    Platform::SceneObject& target =
        world.Instantiate(*original, kSpot + Platform::Vector3(0, 0.05f, 0), Platform::Math::Identity());
    session.Play(1.0);
    Platform::Vector3 from = target.Position() + Platform::Vector3(-7.0f, 0.0f, 0.2f);
    Platform::SceneObject& ram = world.Instantiate(*original, from, Platform::Math::Euler({0.0f, 90.0f, 0.0f}));
    session.Frames(1);
    if (auto* body = ram.GetComponent<Platform::Rigidbody>()) body->SetVelocity({20.0f, 0.0f, 0.0f});
    for (int i = 0; i < 40; ++i) {
        session.Frames(1);
        if (Platform::Math::Distance(ram.Position(), target.Position()) < 3.2f) break;
    }
    session.Frames(3);
    View side{"hit", -150.0f, 12.0f};
    Platform::Bounds both = DrawnBounds(target);
    both.Encapsulate(DrawnBounds(ram));
    Frame(cameraObject, lens, both, target.Rotation(), side);
    shoot("fx-hit");
    world.Destroy(ram);
    world.Destroy(target);
    session.Frames(2);
}

/// Wrecks a car the hard way: another car rams it at 20 m/s from each side in turn, then it is retired and sheds
/// what is left of its parts.
void Wreck(Session& session, Platform::World& world, Platform::SceneObject& car, const Platform::SceneObject& rammer) {
    const Platform::Vector3 home = car.Position();
    const float kRamSpeed = 20.0f;                                 // m/s
    const float kRunUp = 7.0f;                                     // m between the rammer's start and the car's centre
    const float kAngles[] = {0.0f, 90.0f, 200.0f, 290.0f, 30.0f};  // degrees round the car, from its front
    for (float angle : kAngles) {
        Platform::Quaternion round = car.Rotation() * Platform::Math::Euler({0.0f, angle, 0.0f});
        Platform::Vector3 from = car.Position() + round * Platform::Math::Forward * kRunUp;
        from.y = car.Position().y + 0.1f;
        Platform::Vector3 toward = Platform::Math::Normalized(car.Position() - from);
        toward.y = 0.0f;
        Platform::Quaternion facing = Platform::Math::LookRotation(Platform::Math::Normalized(toward));
        Platform::SceneObject& ram = world.Instantiate(rammer, from, facing);
        session.Frames(1);
        if (auto* body = ram.GetComponent<Platform::Rigidbody>()) body->SetVelocity(toward * kRamSpeed);
        session.Play(0.9);
        world.Destroy(ram);
        session.Play(0.3);
    }
    // Rammed about, it may have been shoved toward the wall: back to the middle (upright, as it faced) to be retired.
    Platform::Vector3 forward = car.Forward();
    forward.y = 0.0f;
    Platform::Quaternion upright = Platform::Math::LookRotation(
        Platform::Math::SqrMagnitude(forward) > 1e-4f ? Platform::Math::Normalized(forward) : Platform::Math::Forward);
    car.SetPose(home + Platform::Vector3(0.0f, 0.3f, 0.0f), upright);
    if (auto* body = car.GetComponent<Platform::Rigidbody>()) {
        body->SetVelocity(Platform::Vector3(0.0f));
        body->SetAngularVelocity(Platform::Vector3(0.0f));
    }
    session.Play(0.5);
    if (auto* damage = car.GetComponent<Cars::DerbyCarDamage>()) damage->Break();
    session.Play(3.0);  // the parts fall and settle, the smoke rises
}

}  // namespace

std::vector<std::string> CarTemplates(Platform::ContentLibrary& content) {
    std::vector<std::string> cars;
    for (const auto& [path, extension] : content.ResourcePaths(Platform::LoadMode::GameAssetsOnly)) {
        if (extension != "yaml" || !path.starts_with("Cars/") || path == kBaseTemplate) continue;
        if (path.find('/', 5) != std::string::npos) continue;
        Platform::SceneObject* original = content.LoadTemplate(path, Platform::LoadMode::GameAssetsOnly);
        if (original && original->GetComponent<Platform::Rigidbody>()) cars.push_back(path);
    }
    return cars;
}

void ShootCars(Session& session, Report& report, const std::string& folder, nlohmann::json& files) {
    Platform::Application& app = session.App();
    Platform::ContentLibrary& content = app.Content();
    Platform::RenderSystem* renderer = app.GetRenderer();
    if (!content.HasScene(kStudioScene)) return;
    if (!session.GoTo(kStudioScene)) {
        report.Fail("scene \"" + kStudioScene + "\" did not load for the car pictures");
        return;
    }
    Platform::World& world = app.GetWorld();
    std::error_code ec;
    auto shoot = [&](const std::string& name) {
        std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
        renderer->QueueScreenshot(file);
        session.Frames(1);
        if (std::filesystem::exists(file, ec))
            files.push_back(file);
        else
            report.Fail("no picture " + name);
    };

    // A camera of our own, drawn over the scene's.
    std::vector<Platform::Ref<Platform::Camera>> others;
    for (Platform::Camera* camera : world.FindObjectsOfType<Platform::Camera>()) {
        if (camera->Enabled()) {
            camera->SetEnabled(false);
            others.emplace_back(camera);
        }
    }
    Platform::SceneObject& cameraObject = world.CreateObject("TourCamera");
    auto& lens = cameraObject.AddComponent<Platform::Camera>();
    lens.FieldOfView = 32.0f;
    lens.FarClip = 500.0f;
    lens.NearClip = 0.1f;
    cameraObject.Tag = "MainCamera";

    std::vector<std::string> cars = CarTemplates(content);
    nlohmann::json triangles = nlohmann::json::object();
    const Platform::Quaternion heading = Platform::Math::Euler({0.0f, 30.0f, 0.0f});
    for (const std::string& path : cars) {
        Platform::SceneObject* original = content.LoadTemplate(path, Platform::LoadMode::GameAssetsOnly);
        Platform::SceneObject& car = world.Instantiate(*original, kSpot + Platform::Vector3(0, 0.05f, 0), heading);
        ShowNumber(car);
        session.Play(2.5);  // it settles on its springs
        std::string name = path.substr(5);
        triangles[name] = Triangles(car);
        Platform::Bounds bounds = DrawnBounds(car);
        for (const View& view : kViews) {
            Frame(cameraObject, lens, bounds, car.Rotation(), view);
            shoot("car-" + name + "-" + view.Name);
        }
        PlayerViews(session, car, lens, others, shoot, name);
        car.SetPose(kSpot + Platform::Vector3(0, 0.3f, 0), heading);
        if (auto* body = car.GetComponent<Platform::Rigidbody>()) {
            body->SetVelocity(Platform::Vector3(0.0f));
            body->SetAngularVelocity(Platform::Vector3(0.0f));
        }
        session.Play(1.5);
        Wreck(session, world, car, *original);
        for (const View& view : kViews) {
            if (std::string(view.Name) == "top") continue;
            Frame(cameraObject, lens, DrawnBounds(car), car.Rotation(), view);
            shoot("wreck-" + name + "-" + view.Name);
        }
        world.Destroy(car);
        session.Frames(2);
    }

    // All of them side by side, seen from 40 m with a player's lens.
    if (!cars.empty()) {
        std::vector<Platform::Ref<Platform::SceneObject>> row;
        float spacing = 6.0f;
        float start = -spacing * static_cast<float>(cars.size() - 1) * 0.5f;
        const Platform::Vector3 row0{0.0f, 0.0f, -20.0f};
        for (std::size_t i = 0; i < cars.size(); ++i) {
            Platform::SceneObject* original = content.LoadTemplate(cars[i], Platform::LoadMode::GameAssetsOnly);
            Platform::Vector3 at = row0 + Platform::Vector3(start + spacing * static_cast<float>(i), 0.05f, 0.0f);
            row.emplace_back(&world.Instantiate(*original, at, Platform::Math::Euler({0.0f, 90.0f, 0.0f})));
            ShowNumber(*row.back());
        }
        session.Play(2.5);
        lens.FieldOfView = 55.0f;
        cameraObject.SetPosition(row0 + Platform::Vector3(0.0f, 2.0f, 40.0f));
        cameraObject.LookAt(row0 + Platform::Vector3(0.0f, 0.8f, 0.0f));
        shoot("cars-lineup-40m");
        lens.FieldOfView = 34.0f;
        cameraObject.SetPosition(row0 + Platform::Vector3(0.0f, 5.0f, 34.0f));
        cameraObject.LookAt(row0 + Platform::Vector3(0.0f, 0.8f, 0.0f));
        shoot("cars-lineup");
        for (auto& car : row) {
            if (car) world.Destroy(*car);
        }
        session.Frames(2);
    }
    // The effects as a player meets them: nitro flames, tyre smoke in a slide and sparks at a hit.
    if (!cars.empty()) Effects(session, world, content, cars, cameraObject, lens, shoot);

    // Every body skin on the first car.
    if (!cars.empty()) {
        Platform::SceneObject* original = content.LoadTemplate(cars.front(), Platform::LoadMode::GameAssetsOnly);
        for (Platform::Object* asset :
             content.LoadAll(kBodySkins, Platform::TypeOf<Platform::Material>(), Platform::LoadMode::GameAssetsOnly)) {
            auto* skin = dynamic_cast<Platform::Material*>(asset);
            if (!skin) continue;
            Platform::SceneObject& car = world.Instantiate(*original, kSpot + Platform::Vector3(0, 0.05f, 0), heading);
            session.Frames(1);
            if (auto* visuals = car.GetComponent<Cars::DerbyCarVisuals>()) visuals->SetBodySkin(skin);
            ShowNumber(car);
            session.Play(1.5);
            Frame(cameraObject, lens, DrawnBounds(car), car.Rotation(), kViews[0]);
            shoot("skin-" + skin->Name);
            world.Destroy(car);
            session.Frames(2);
        }
    }
    report.Json()["car_triangles"] = triangles;
    world.Destroy(cameraObject);
    for (auto& camera : others) {
        if (camera) camera->SetEnabled(true);
    }
    session.Frames(1);
}

}  // namespace Velmora::Pilot
