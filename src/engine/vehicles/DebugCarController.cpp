/*
 * Copies two input axes into the car's motor and steering inputs every frame; the car is looked up
 * once, on creation, and a frame without a car, a world or an input service leaves the inputs
 * unchanged.
 */
#include "engine/vehicles/DebugCarController.h"

#include "engine/vehicles/Car.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Vehicles {

Vehicles::Car* DebugCarController::Car() const { return car.Get(); }

void DebugCarController::OnCreate() { car = GetComponent<Vehicles::Car>(); }

void DebugCarController::OnFrame() {
    Platform::World* world = GetWorld();
    const Platform::Input* input = world ? world->Service<Platform::Input>() : nullptr;
    if (!car || !input) return;
    car->SetMotorInput(input->GetAxis("Vertical"));
    car->SetSteerInput(input->GetAxis("Horizontal"));
}

}  // namespace TessaroEngine::Vehicles
