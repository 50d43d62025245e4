/*
 * Pairs each render component type with its base and hands it to the scene registry. Plain
 * components go directly under Component, drawable ones under Renderer.
 */
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

namespace Platform {

void RegisterRenderTypes() {
    RegisterType<Camera, Component>();
    RegisterType<Light, Component>();
    RegisterType<RenderSettings, Component>();
    RegisterType<SceneLightmaps, Component>();
    RegisterType<MeshFilter, Component>();
    // Renderer is abstract but registered itself, ahead of the four types that name it as their
    // base.
    RegisterType<Renderer, Component>();
    RegisterType<MeshRenderer, Renderer>();
    RegisterType<SpriteRenderer, Renderer>();
    RegisterType<LineRenderer, Renderer>();
    RegisterType<ParticleSystem, Renderer>();
}

}  // namespace Platform
