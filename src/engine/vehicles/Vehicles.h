#pragma once

// Vehicles: everything that can be driven and wrecked. A Vehicle sits on a scene object with a rigid body and binds
// the vehicle components beside it (damage, visuals, audio, cameras) once, on creation, in a fixed order, so each
// component can rely on the ones bound before it. The vehicle turns the contacts of its body into collision events;
// the damage component turns the same contacts into health lost, hull sections hit and breakable parts torn off,
// and consults one shared, per-run collision log so that one crash between two vehicles counts once. A Car adds
// wheels and the three driver inputs (motor, brake, steering); how the inputs move the car is a subclass's business.
// Drivers (the player, computer drivers, cutscenes) only ever write those inputs.
//
// The AdvancedCar is the car the game drives: four wheel colliders, a drive train copied from a data asset (an
// engine whose revolutions follow the speed within the gear, and an automatic gearbox that delivers no torque while
// it shifts), speed limits, speed-dependent steering and downforce. Its damage makes the wheels breakable parts, its
// audio pitches the engine with the revolutions, its visuals swap skins, pose wheels, dent and smoke. Optional
// correctors (an anti-roll bar, a sideways friction correction) sit beside the wheel colliders.

#include "engine/vehicles/Car.h"
#include "engine/vehicles/CarComponent.h"
#include "engine/vehicles/DebugCarController.h"
#include "engine/vehicles/Vehicle.h"
#include "engine/vehicles/VehicleComponent.h"
#include "engine/vehicles/VehicleTypes.h"
#include "engine/vehicles/damage/BoxColliderSplitter.h"
#include "engine/vehicles/damage/CollisionLogger.h"
#include "engine/vehicles/damage/MeshDeformer.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "engine/vehicles/presentation/CarCameras.h"
#include "engine/vehicles/presentation/VehicleVisuals.h"

#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/CarSetups.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "engine/vehicles/drive/AntiRollbar.h"
#include "engine/vehicles/drive/DriveSystem.h"
#include "engine/vehicles/drive/Engine.h"
#include "engine/vehicles/drive/Gearbox.h"
#include "engine/vehicles/drive/TurningCircleCorrector.h"
#include "engine/vehicles/drive/WheelFrictionCorrection.h"
#include "engine/vehicles/presentation/AdvancedCarAudio.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
