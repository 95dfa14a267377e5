#pragma once
// The renderer module: keeps the cameras, renderers, lights and particle systems of a world,
// steps particles and trails after the frame's late updates, and at the render phase builds the
// frame (one pass per camera in depth order, then the canvases) for the drawing backend.
// The interface toolkit's canvases are turned into draw lists at the start of Render (see
// UiRenderer.h), after every module's LateUpdate and every lower-ordered Render hook.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/UiDrawList.h"

namespace eng {

class BlobShadow;
class Camera;
class Renderer;
class ParticleSystem;
class TrailRenderer;
class UiRenderer;

// The texels on a side of the sun's shadow map at a quality level: none at the lowest (characters
// carry a blob there), more at each level above.
int ShadowMapSize(int qualityLevel);
// The sun's shadow box: a square of `radius` metres around `focus` seen along `direction`, deep
// enough for what stands in a room, its centre snapped to whole texels of a map of `size` so
// that the shadows' edges hold still while the camera glides.
Matrix4x4 SunShadowMatrix(Vector3 direction, Vector3 focus, float radius, int size);

class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // after every other module, so the frame shows what they did this frame
    int Order() const override { return 1000; }
    void LateUpdate() override;
    void Render() override;

    // The backend draws every frame; the null one (the default) only counts.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // What the last frame drew.
    const FrameStats& lastFrame() const { return lastStats_; }
    // Turns frame building off (a headless run that nobody watches); particles still simulate.
    void set_drawing(bool on) { drawing_ = on; }

    RenderSettingsData& settings() { return settings_; }

    // A canvas's drawing for this frame; drawn in sorting order, then dropped.
    void SubmitUi(UiDrawList list);
    const std::vector<UiDrawList>& pendingUi() const { return ui_; }
    // Draws the interface toolkit's widgets each frame (its sprite cache and warnings).
    UiRenderer& uiRenderer() { return *uiRenderer_; }

    // registration, by the components themselves
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    void AddBlobShadow(BlobShadow* b);
    void RemoveBlobShadow(BlobShadow* b);
    void AddParticleSystem(ParticleSystem* p);
    void RemoveParticleSystem(ParticleSystem* p);

    // enabled cameras in the order they were enabled
    const std::vector<Camera*>& cameras() const { return cameras_; }
    std::vector<Camera*> CamerasInDrawOrder() const;
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // The frame as it would be drawn now (used by Render, and by tests).
    FrameData BuildFrame();
    // How renderers learn whether a camera sees them: each frame built marks them all; a world
    // that draws into nothing builds no frame, and only the renderers asked about are looked at,
    // when they are asked; with drawing turned off they keep what the last frame marked.
    enum class Culling { EachFrame, OnRequest, Off };
    Culling culls() const;
    // Whether any enabled camera sees the renderer as things stand now.
    bool Sees(const Renderer& r) const;

private:
    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    RenderSettingsData settings_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> trails_;  // the trail renderers among them, in the same order
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    uint64_t particleRemovals_ = 0;  // systems taken off the list, ever
    std::vector<BlobShadow*> blobs_;
    // the late update's copies of the lists it walks
    std::vector<ParticleSystem*> particleSnapshot_;
    std::vector<Renderer*> trailSnapshot_;
    std::vector<UiDrawList> ui_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    FrameStats lastStats_;
    bool drawing_ = true;
};

}  // namespace eng
