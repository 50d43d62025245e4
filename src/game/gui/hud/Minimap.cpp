/*
 * Draws the level's map with an arrow for each tracked car. EnsureInitialized builds a content
 * object under the owner, with the level image as its child, and fixes the level's bounds; the
 * public entry points that need these call it first, so they may run before OnCreate.
 * SetLevelImage sizes the picture and derives minimapContentScale, the factor from world metres to
 * map units. OnLateFrame then uses that factor and the bounds' centre to place the arrows, which
 * are children of the same content object and so move with the map when the screen size changes.
 */
#include "game/gui/hud/Minimap.h"

#include <algorithm>

#include "engine/gameplay/WorldManager.h"
#include "engine/gui/GuiComponent.h"
#include "engine/gui/GuiManager.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Gui::GuiComponent;
using TessaroEngine::Gui::GuiManager;

namespace {

constexpr float LevelImageDepth = 1.5f;  ///< local depth of the image behind the arrows

int GuiLayer() {
    GuiManager* manager = GuiManager::Instance();
    return manager ? manager->GuiLayer() : 0;
}

// A car without a damage component counts as intact.
bool IsWrecked(const Minimap::Car& car) {
    const auto* damage = car.VehicleDamage();
    return damage && damage->IsBroken();
}

}  // namespace

void Minimap::Describe(Fields<Minimap>& fields) {
    fields.Add("ViewportPosition", &Minimap::ViewportPosition)
        .Add("ViewportSize", &Minimap::ViewportSize)
        .Add("ViewportAnchor", &Minimap::ViewportAnchor)
        .Add("ArrowSprite", &Minimap::ArrowSprite)
        .Add("ArrowScale", &Minimap::ArrowScale)
        .Add("BrokenColor", &Minimap::BrokenColor)
        .Add("AutodetectLevelSize", &Minimap::AutodetectLevelSize)
        .Add("LevelSize", &Minimap::LevelSize)
        .Add("Colors", &Minimap::Colors);
}

void Minimap::OnCreate() { EnsureInitialized(); }

void Minimap::OnDestroy() {
    // The subscription is made in EnsureInitialized, so there is nothing to remove if that never
    // ran.
    if (hasInitialized) GuiManager::OnScreenSizeChanged().UnsubscribeAll(this);
}

void Minimap::EnsureInitialized() {
    // The second flag stops re-entry: UpdatePose below can reach SetLevelImage, which calls this
    // method again before hasInitialized is set.
    if (hasInitialized || isInitializing) return;
    isInitializing = true;
    World* world = GetWorld();
    if (world) {
        SceneObject& content = world->CreateObject("Content", &Owner());
        content.SetLocalPose(Vector3(0.0f), Quaternion());
        content.Layer = Owner().Layer;
        contentRoot = &content;
    }
    auto* worldManager = TessaroEngine::Gameplay::WorldManager::Instance();
    if (AutodetectLevelSize && worldManager && worldManager->Ground) {
        levelBounds = worldManager->Ground->Bounds();
        // Detection overwrites the configured LevelSize, so later readers see the ground's real
        // size.
        LevelSize = levelBounds.Size();
    } else {
        levelBounds = Platform::Bounds(Vector3(0.0f), LevelSize);
    }
    if (world && contentRoot) {
        SceneObject& image = world->CreateObject("LevelImage", contentRoot.Get());
        image.SetLocalPose(Vector3(0.0f), Quaternion());
        image.Layer = GuiLayer();
        levelImageRenderer = &image.AddComponent<SpriteRenderer>();
    }
    UpdatePose();
    GuiManager::OnScreenSizeChanged().Subscribe(this, &Minimap::UpdatePose);
    isInitializing = false;
    hasInitialized = true;
}

void Minimap::UpdatePose() {
    Camera* camera = GuiComponent::GuiCamera();
    if (!camera || !contentRoot) return;
    worldPosition = camera->ViewportToWorldPoint(ViewportPosition);
    contentRoot->SetPosition(worldPosition);
    // Map size and anchor depend on the camera's view, so the whole image layout is redone, not
    // just the position.
    if (levelImage) SetLevelImage(levelImage);
}

void Minimap::SetLevelImage(const Ref<Sprite>& image) {
    EnsureInitialized();
    // Stored before the early return, so an image given while there is no GUI camera is laid out
    // by a later UpdatePose.
    levelImage = image;
    Camera* camera = GuiComponent::GuiCamera();
    if (!image || !levelImageRenderer || !camera) return;
    Vector3 bottom = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    Vector3 top = camera->ViewportToWorldPoint({ViewportSize.x, ViewportSize.y, 0.0f});
    // The height alone sets a uniform scale and ViewportSize.x has no effect. With a view 10 units
    // high, ViewportSize.y of 0.25 gives 2.5; a sprite 5 units high is then scaled by 0.5.
    float height = top.y - bottom.y;
    float ownHeight = image->Size().y;
    float scale = ownHeight > 0.0f ? height / ownHeight : 1.0f;
    levelImageRenderer->Sprite = image;
    levelImageRenderer->Owner().SetLocalScale(Vector3(scale));
    ResetPosition();
    // Read after scaling, because the factor needs the displayed size. A map 2.5 units wide for a
    // 100 m level gives 0.025 units a metre; a level side of zero gives 0, which avoids the
    // division and keeps arrows on the centre line.
    Platform::Bounds shown = levelImageRenderer->Bounds();
    Vector3 level = levelBounds.Size();
    minimapContentScale = {level.x > 0.0f ? shown.Size().x / level.x : 0.0f, 1.0f,
                           level.z > 0.0f ? shown.Size().y / level.z : 0.0f};
}

void Minimap::ResetPosition() {
    if (!levelImageRenderer || !contentRoot) return;
    SceneObject& image = levelImageRenderer->Owner();
    image.SetLocalPosition(Vector3(0.0f));
    Platform::Bounds b = levelImageRenderer->Bounds();
    // The content object is a child of the owner, so the owner moves first; the other way round
    // would shift the content off its anchored place.
    Owner().SetPosition(worldPosition);
    // The anchor corner of the image on the viewport point: (0, 0) puts its top left there.
    float left = worldPosition.x + b.Extents.x;
    // For a point at x = -8 and an image 2 wide, anchor 0 centres the image at -7 (left edge on
    // the point) and anchor 1 at -9 (right edge on it).
    float x = Math::LerpUnclamped(left, left - b.Size().x, ViewportAnchor.x);
    float top = worldPosition.y - b.Extents.y;
    float y = Math::LerpUnclamped(top, top + b.Size().y, ViewportAnchor.y);
    contentRoot->SetPosition({x, y, worldPosition.z});
    image.SetLocalPosition({0.0f, 0.0f, LevelImageDepth});
}

void Minimap::SetPlayerCar(Car* car) {
    EnsureInitialized();
    // The former player's arrow is destroyed with its map entry; setting the same car again keeps
    // its arrow.
    if (playerCar && playerCar.Get() != car) {
        auto old = spriteRenderersByCar.find(playerCar);
        if (old != spriteRenderersByCar.end()) {
            if (old->second) GetWorld()->Destroy(old->second->Owner());
            spriteRenderersByCar.erase(old);
        }
    }
    playerCar = car;
    // A car that already has an arrow keeps it, colour included.
    if (car && !spriteRenderersByCar.count(Ref<Car>(car))) {
        spriteRenderersByCar[Ref<Car>(car)] = &CreateIndicator(Color::White());
    }
}

void Minimap::RegisterCar(Car& car) {
    EnsureInitialized();
    cars.emplace_back(car);
    // The count is taken after the car is added, so the first registered car asks for index 1.
    spriteRenderersByCar[Ref<Car>(car)] = &CreateIndicator(GetColor(static_cast<int>(cars.size())));
}

void Minimap::UnregisterCar(Car& car) {
    auto found = std::find(cars.begin(), cars.end(), Ref<Car>(car));
    // Only registered cars are handled: one known solely through SetPlayerCar keeps its arrow.
    if (found == cars.end()) return;
    cars.erase(found);
    auto arrow = spriteRenderersByCar.find(Ref<Car>(car));
    if (arrow != spriteRenderersByCar.end()) {
        if (arrow->second && GetWorld()) GetWorld()->Destroy(arrow->second->Owner());
        spriteRenderersByCar.erase(arrow);
    }
}

Color Minimap::GetColor(int index) const {
    // With the eight default colours, indices 0 to 7 come from the table, while 8 or -1 draws
    // three values from the world's random source.
    if (index >= 0 && index < static_cast<int>(Colors.size())) return Colors[static_cast<std::size_t>(index)];
    World* world = GetWorld();
    if (!world) return Color::White();
    float r = world->Random.Value();
    float g = world->Random.Value();
    float b = world->Random.Value();
    return {r, g, b, 1.0f};
}

SpriteRenderer* Minimap::ArrowOf(const Car& car) const {
    auto found = spriteRenderersByCar.find(Ref<Car>(const_cast<Car&>(car)));
    return found == spriteRenderersByCar.end() ? nullptr : found->second.Get();
}

SpriteRenderer& Minimap::CreateIndicator(const Color& color) {
    SceneObject& arrow = GetWorld()->CreateObject("CarArrow", contentRoot.Get());
    arrow.SetLocalPose(Vector3(0.0f), Quaternion());
    arrow.SetLocalScale(ArrowScale);
    arrow.Layer = GuiLayer();
    auto& renderer = arrow.AddComponent<SpriteRenderer>();
    renderer.Sprite = ArrowSprite;
    renderer.Color = color;
    return renderer;
}

void Minimap::OnLateFrame() {
    // Until a player car is set, no arrow is moved, not even those of registered cars.
    if (!hasInitialized || !playerCar) return;
    for (const Ref<Car>& car : cars) {
        if (car) PlaceArrow(*car);
    }
    PlaceArrow(*playerCar);
}

void Minimap::PlaceArrow(Car& car) {
    SpriteRenderer* arrow = ArrowOf(car);
    if (!arrow) return;
    // Nothing here restores the former colour, so the change is lasting.
    if (IsWrecked(car)) arrow->Color = BrokenColor;
    SceneObject& carObject = car.Owner();
    Vector3 d = carObject.Position() - levelBounds.Center;
    d = {d.x * minimapContentScale.x, d.y * minimapContentScale.y, d.z * minimapContentScale.z};
    SceneObject& object = arrow->Owner();
    // World Z becomes map Y and the height is dropped. At 0.025 units a metre, a car 40 m along X
    // and 20 m along Z from the level's centre lands at (1, 0.5). Local depth 0 keeps it in front
    // of the image at 1.5.
    object.SetLocalPosition({d.x, d.z, 0.0f});
    float yaw = carObject.EulerAngles().y;
    // The heading about the world's vertical axis becomes a turn in the map plane with the
    // opposite sign: a yaw of 90 gives -90.
    object.SetLocalRotation(Math::Euler(0.0f, 0.0f, -yaw));
}

}  // namespace Velmora::Gui
