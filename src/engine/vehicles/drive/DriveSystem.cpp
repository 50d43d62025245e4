/*
 * Builds a car's drive train from its assets and runs it. A copied drive system still names shared
 * engine and gearbox assets; CreateComponents replaces those references with instances of its own,
 * StartComponents starts them, and UpdateComponents then runs them in the order they were added.
 * The system owns the instances, while each component holds a reference back to it. Torque is read
 * from the gearbox, and speed and time come from the car when there is one.
 */
#include "engine/vehicles/drive/DriveSystem.h"

#include "engine/vehicles/Car.h"
#include "engine/vehicles/drive/Engine.h"
#include "engine/vehicles/drive/Gearbox.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

namespace {
/// A copy of one asset: whatever it refers to is shared, as the asset's
/// references point outside it.
class SharedReferences final : public CopyContext {
public:
    Object* Remap(Object* original) const override { return original; }
};

template <class T>
std::unique_ptr<T> CopyFields(const T& original) {
    const TypeInfo& type = original.Type();
    // Creating from the original's run-time type keeps the concrete kind even when T is a base
    // class. Only described fields are copied, so a drive system's car and component lists start
    // out empty in the copy.
    std::unique_ptr<Object> made = type.Create();
    auto* typed = dynamic_cast<T*>(made.get());
    if (!typed) {
        Log::Warning(Format("\"{0}\" cannot be copied: its type {1} is not registered.", original.Name, type.Name()));
        return nullptr;
    }
    if (const FieldList* fields = type.Fields())
        fields->CopyAll(static_cast<const Object*>(&original), typed, SharedReferences());
    // The release hands the object over from the Object pointer to the typed one, so exactly one
    // owner remains.
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

constexpr float DebugWidthShare = 0.3f;    // of the screen's width
constexpr float DebugHeightShare = 0.45f;  // of the screen's height
constexpr float DebugTextSize = 16.0f;     // pixels
}  // namespace

PerRun<std::string> DriveSystem::Sb;

void DriveComponent::Describe(Fields<DriveComponent>& fields) { fields.Add("Name", &DriveComponent::Name); }

std::unique_ptr<DriveComponent> DriveComponent::Copy() const {
    std::unique_ptr<DriveComponent> copy = CopyFields(*this);
    // The hook runs after the fields are copied, so it sees the asset's values rather than the
    // defaults.
    if (copy) copy->OnCreate();
    return copy;
}

DriveSystem::DriveSystem() = default;
DriveSystem::~DriveSystem() = default;

void DriveSystem::Describe(Fields<DriveSystem>& fields) {
    fields.Add("Name", &DriveSystem::Name);
    fields.Add("Engine", &DriveSystem::Engine);
    fields.Add("Gearbox", &DriveSystem::Gearbox);
    fields.Add("EnableDebugging", &DriveSystem::EnableDebugging);
}

std::unique_ptr<DriveSystem> DriveSystem::Copy() const { return CopyFields(*this); }

Car* DriveSystem::Car() const { return dynamic_cast<Vehicles::Car*>(car.Get()); }

void DriveSystem::SetCar(Vehicles::Car* newCar) { car = Ref<Object>(newCar); }

void DriveSystem::Initialize() {
    // All components exist and are linked before the first Start, so the engine's Start can
    // already reach the gearbox.
    CreateComponents();
    StartComponents();
}

void DriveSystem::CreateComponents() {
    // From here on the slot stops naming the asset and names this system's own copy. Call this
    // once per drive system, as each call appends another engine and gearbox.
    std::unique_ptr<DriveComponent> engine = Engine ? Engine->Copy() : nullptr;
    bool freshEngine = !engine;
    // This covers both an empty slot and an asset whose copy failed. Only such a fresh engine gets
    // the defaults applied; a copy keeps the values set in its asset.
    if (freshEngine) engine = DriveComponent::Create<SimulatedEngine>();
    // The reference must be taken before the move below, which leaves the local pointer null.
    Engine = Ref<Vehicles::Engine>(static_cast<Vehicles::Engine*>(engine.get()));
    AddComponent(std::move(engine), freshEngine);

    std::unique_ptr<DriveComponent> gearbox = Gearbox ? Gearbox->Copy() : nullptr;
    bool freshGearbox = !gearbox;
    if (freshGearbox) gearbox = DriveComponent::Create<SimulatedGearbox>();
    Gearbox = Ref<Vehicles::Gearbox>(static_cast<Vehicles::Gearbox*>(gearbox.get()));
    AddComponent(std::move(gearbox), freshGearbox);
}

void DriveSystem::AddComponent(std::unique_ptr<DriveComponent> component, bool applyDefaults) {
    if (!component) return;
    // The reference outlives the move of the pointer, since the object itself stays where it is
    // when the vector grows.
    DriveComponent& added = *component;
    components.emplace_back(added);
    owned.push_back(std::move(component));
    added.DriveSystem = Ref<DriveSystem>(this);
    // Defaults come after the link, so an override can already use the drive system.
    if (applyDefaults) added.ApplyDefaults();
}

void DriveSystem::StartComponents() {
    // A Start must not add components: growing the vector would invalidate this loop. The same
    // holds for Update below.
    for (const auto& component : components) {
        if (component) component->Start();
    }
}

void DriveSystem::UpdateComponents() {
    for (const auto& component : components) {
        if (component) component->Update();
    }
}

float DriveSystem::GetTorque() const {
    if (!Gearbox || Gearbox->IsShifting()) return 0.0f;
    return Gearbox->GetTorque();
}

float DriveSystem::CarSpeedKmh() const {
    const Vehicles::Car* driven = Car();
    return driven ? driven->SpeedKmh() : 0.0f;
}

double DriveSystem::Now() const {
    if (const Vehicles::Car* driven = Car()) return driven->Time().Time();
    World* world = World::Current();
    return world ? world->Time.Time() : 0.0;
}

float DriveSystem::DeltaTime() const { return Clock::StepTime; }

void DriveSystem::DrawDebug() const {
    std::string& sb = *Sb;
    sb.clear();
    sb += "--- Engine ---\n";
    if (Engine) Engine->AppendDebug(sb);
    sb += "\n--- Gearbox ---\n";
    if (Gearbox) Gearbox->AppendDebug(sb);

    World* world = World::Current();
    auto* render = world ? world->Service<RenderSystem>() : nullptr;
    if (!render) return;
    Vector2Int screen = render->ScreenSize();
    float width = DebugWidthShare * static_cast<float>(screen.x);
    float height = DebugHeightShare * static_cast<float>(screen.y);
    // The field's top edge is the screen's; screen pixels count from the bottom.
    float x = static_cast<float>(screen.x) - width;
    float y = static_cast<float>(screen.y) - DebugTextSize;
    // On a 1920 × 1080 screen the text starts at x = 1344, y = 1064 and stops below 594. At 19.2
    // pixels a line that leaves room for 25 lines; the rest are dropped.
    float bottom = static_cast<float>(screen.y) - height;
    std::size_t start = 0;
    while (start < sb.size() && y >= bottom) {
        std::size_t end = sb.find('\n', start);
        // Text without a final newline still gets its last line drawn, and start then passes the
        // end and stops the loop.
        if (end == std::string::npos) end = sb.size();
        render->DebugText(sb.substr(start, end - start), {x, y}, Color::White(), DebugTextSize);
        y -= DebugTextSize * 1.2f;
        start = end + 1;
    }
}

}  // namespace TessaroEngine::Vehicles
