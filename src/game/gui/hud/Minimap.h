#pragma once

#include <map>
#include <vector>

#include "engine/vehicles/Car.h"
#include "platform/math/Geometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Gui {

/// The level's map in a corner of the HUD with one coloured arrow per car, placed from the cars' world positions
/// (world X to the right, world Z up) and turned by their heading. The player's arrow is white; a wrecked car's
/// arrow takes the broken colour and keeps it.
class Minimap : public Platform::Component {
public:
    using Car = TessaroEngine::Vehicles::Car;

    Platform::Vector3 ViewportPosition{0.05f, 0.65f, 1.0f};  ///< GUI-camera viewport point of the anchor corner
    Platform::Vector2 ViewportSize{0.25f, 0.25f};            ///< y: the map's height as a share of the screen's
    Platform::Vector2 ViewportAnchor{0.0f, 0.0f};            ///< (0, 0) top left .. (1, 1) bottom right
    Platform::Ref<Platform::Sprite> ArrowSprite;
    Platform::Vector3 ArrowScale{0.3f, 0.3f, 0.3f};
    Platform::Color BrokenColor{6.2195f, 6.2195f, 6.2195f, 1.0f};  ///< the template sets a displayable one
    bool AutodetectLevelSize = true;                               ///< take the playing area from the world's ground
    Platform::Vector3 LevelSize{100.0f, 10.0f, 100.0f};            ///< metres, centred at the origin, when not detected
    std::vector<Platform::Color> Colors{{1, 0, 0, 1}, {1, 0.92f, 0.016f, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                        {0, 1, 1, 1}, {0, 0, 0, 1},          {1, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};

    static void Describe(Platform::Fields<Minimap>& fields);

    void SetLevelImage(const Platform::Ref<Platform::Sprite>& image);
    Car* PlayerCar() const { return playerCar.Get(); }
    void SetPlayerCar(Car* car);
    void RegisterCar(Car& car);
    void UnregisterCar(Car& car);
    /// The table's colour, or a random opaque one past its end.
    Platform::Color GetColor(int index) const;

    /// The arrow of a car (the player's included); null when it has none.
    Platform::SpriteRenderer* ArrowOf(const Car& car) const;
    Platform::SpriteRenderer* LevelImageRenderer() const { return levelImageRenderer.Get(); }
    const Platform::Bounds& LevelBounds() const { return levelBounds; }
    void UpdatePose();

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void EnsureInitialized();
    void ResetPosition();
    Platform::SpriteRenderer& CreateIndicator(const Platform::Color& color);
    void PlaceArrow(Car& car);

    bool hasInitialized = false;
    bool isInitializing = false;
    Platform::Vector3 worldPosition{0.0f};
    Platform::Vector3 minimapContentScale{1.0f};
    Platform::Bounds levelBounds;
    Platform::Ref<Platform::Sprite> levelImage;
    Platform::Ref<Platform::SpriteRenderer> levelImageRenderer;
    Platform::Ref<Car> playerCar;
    std::vector<Platform::Ref<Car>> cars;
    std::map<Platform::Ref<Car>, Platform::Ref<Platform::SpriteRenderer>> spriteRenderersByCar;
    Platform::Ref<Platform::SceneObject> contentRoot;
};

}  // namespace Velmora::Gui
