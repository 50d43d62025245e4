/*
 * Tracks which object a controller drives, and gathers what one scene's world holds: players,
 * enabled lights and layer numbers. AwakeManager starts the lists afresh from the scene. Players
 * join later through AddPlayer, which takes a bare object from NewPlayerObject, puts the component
 * on it and appends it to the list that the lookups read.
 */
#include "engine/gameplay/WorldManager.h"

#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gameplay {

void Controller::Describe(Platform::Fields<Controller>& fields) {
    fields.Add("ProcessInput", &Controller::ProcessInput);
}

void Controller::SetControllable(Controllable* newControllable) {
    // Leave runs while the old reference is still stored and Enter once the new one is, so
    // GetControllable() inside either call gives the object being called. Null only lets the old
    // one go.
    if (Controllable* old = controllable.Get()) old->Leave();
    controllable = Platform::Ref<Controllable>(newControllable);
    if (newControllable) newControllable->Enter();
}

Platform::SceneObject& Controller::GetTransform() const {
    if (Controllable* controlled = controllable.Get()) return controlled->Owner();
    return Owner();
}

void Controller::OnFrame() {
    if (controllable && ProcessInput) UpdateInput();
}

void WorldManager::Describe(Platform::Fields<WorldManager>& fields) {
    fields.Add("WorldRoot", &WorldManager::WorldRoot);
    fields.Add("Ground", &WorldManager::Ground);
    fields.Add("IsGameplayScene", &WorldManager::IsGameplayScene);
}

void WorldManager::AwakeManager() {
    players.clear();
    Lights.clear();
    for (Platform::Light* light : GetWorld()->FindObjectsOfType<Platform::Light>()) {
        if (light->Enabled()) Lights.emplace_back(light);
    }
    propLayer = Platform::Layers::NameToLayer("Props");
    worldLayer = Platform::Layers::NameToLayer("Default");
    floorLayer = Platform::Layers::NameToLayer("Floor");
    for (const auto& light : Lights) {
        if (light && light->Type == Platform::LightType::Directional) {
            DirectionalLight = light;
            break;
        }
    }
}

std::vector<Player*> WorldManager::Players() const {
    std::vector<Player*> live;
    // An empty reference comes out as null and keeps its place, so positions match GetPlayer's
    // indexes.
    for (const auto& player : players) live.push_back(player.Get());
    return live;
}

Player* WorldManager::MainPlayer() const { return players.empty() ? nullptr : players.front().Get(); }

Platform::SceneObject* WorldManager::PlayersTransform() {
    return Core::TessaroCore::GetTransform(Core::CoreTransforms::Players);
}

Platform::SceneObject& WorldManager::NewPlayerObject() {
    // AddPlayer appends only after this returns, hence the + 1: with two players listed, the name
    // is "Player3".
    std::string name = "Player" + std::to_string(players.size() + 1);
    Platform::SceneObject& object = GetWorld()->CreateObject(name, PlayersTransform());
    object.SetPose(Platform::Vector3(0.0f), Platform::Quaternion(1, 0, 0, 0));
    return object;
}

}  // namespace TessaroEngine::Gameplay
