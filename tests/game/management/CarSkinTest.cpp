/*
 * Spawns the test car, checks that its body and wheels wear the skins of their default upgrades,
 * then applies one skin through the car and one through its visuals, each of which may change only
 * the group it targets.
 */
#include <gtest/gtest.h>

#include "game/cars/DerbyCarFixture.h"
#include "game/management/CarDatabase.h"
#include "game/management/CarSkin.h"
#include "platform/render/MeshRenderer.h"

using namespace Velmora;
using Management::CarSkinTarget;

namespace {

class CarSkinTest : public Testing::DerbyCarFixture {
protected:
    // The path must name a child with a mesh renderer that has at least one material; only the
    // first is compared.
    Platform::Material* Worn(Cars::DerbyCar& car, const char* path) {
        return car.Owner().Find(path)->GetComponent<Platform::MeshRenderer>()->Materials[0].Get();
    }
};

TEST_F(CarSkinTest, ACarWearsItsDefaultUpgradesAndASkinGoesOnItsGroupOnly) {
    auto* garage = library.Load<Management::CarDatabase>("Cars/Garage");
    ASSERT_NE(garage, nullptr);
    ASSERT_EQ(garage->Cars.size(), 1u);
    EXPECT_EQ(garage->Cars[0]->ID, "TEST_DERBY");

    Cars::DerbyCar& car = SpawnCar({0, 0, 0});
    auto& visuals = *car.VehicleVisuals();
    EXPECT_EQ(Worn(car, "Body"), visuals.DefaultBodyUpgrade->Skin.Get());
    EXPECT_EQ(Worn(car, "Wheels/RL"), visuals.DefaultWheelsUpgrade->Skin.Get());

    // The library takes ownership, so the paint outlives the plain pointers that the skins and
    // renderers hold to it.
    auto& paint = library.Keep(std::make_unique<Platform::Material>());
    Management::CarSkin{"BLUE", &paint, CarSkinTarget::Wheels}.Apply(car);
    EXPECT_EQ(Worn(car, "Wheels/FL"), &paint);
    EXPECT_EQ(Worn(car, "Body"), visuals.DefaultBodyUpgrade->Skin.Get());
    Management::CarSkin{"BLUE", &paint, CarSkinTarget::Body}.Apply(visuals);
    EXPECT_EQ(Worn(car, "Body"), &paint);
}

}  // namespace
