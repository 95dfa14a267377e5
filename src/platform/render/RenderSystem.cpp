#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveAll(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}
}  // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world), backend_(std::make_unique<NullRenderBackend>()), uiRenderer_(std::make_unique<UiRenderer>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::AddCamera(Camera* c) { AddOnce(cameras_, c); }
void RenderSystem::RemoveCamera(Camera* c) { RemoveAll(cameras_, c); }
void RenderSystem::AddRenderer(Renderer* r) { AddOnce(renderers_, r); }
void RenderSystem::RemoveRenderer(Renderer* r) { RemoveAll(renderers_, r); }
void RenderSystem::AddLight(Light* l) { AddOnce(lights_, l); }
void RenderSystem::RemoveLight(Light* l) { RemoveAll(lights_, l); }
void RenderSystem::AddParticleSystem(ParticleSystem* p) { AddOnce(particles_, p); }
void RenderSystem::RemoveParticleSystem(ParticleSystem* p) { RemoveAll(particles_, p); }

void RenderSystem::SubmitUi(UiDrawList list) { ui_.push_back(std::move(list)); }

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void RenderSystem::LateUpdate() {
    const auto& t = world_.time();
    // a system may stop, or destroy its object, from inside a step: walk a snapshot
    std::vector<ParticleSystem*> systems = particles_;
    for (ParticleSystem* p : systems) {
        if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) continue;
        p->Step(p->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
    std::vector<Renderer*> renderers = renderers_;
    for (Renderer* r : renderers)
        if (auto* trail = dynamic_cast<TrailRenderer*>(r)) trail->Sample(t.time + t.deltaTime);
}

namespace {
bool Sees(const Camera& cam, const Renderer& r) {
    const int layer = r.gameObject()->layer();
    return ((cam.cullingMask() >> layer) & 1) != 0 && cam.SeesBounds(r.bounds());
}
}  // namespace

void RenderSystem::UpdateVisibility() {
    for (Renderer* r : renderers_) r->SetVisible(false);
    for (Camera* cam : CamerasInDrawOrder())
        for (Renderer* r : renderers_)
            if (!r->isVisible() && Sees(*cam, *r)) r->SetVisible(true);
}

FrameData RenderSystem::BuildFrame() {
    FrameData frame;
    frame.width = Screen::width();
    frame.height = Screen::height();
    frame.ambient = settings_.ambientLight * settings_.ambientIntensity;
    frame.fog.enabled = settings_.fog;
    frame.fog.color = settings_.fogColor;
    frame.fog.start = settings_.fogStartDistance;
    frame.fog.end = settings_.fogEndDistance;
    for (Light* l : lights_) frame.lights.push_back(l->Data());

    for (Renderer* r : renderers_) r->SetVisible(false);
    for (Camera* cam : CamerasInDrawOrder()) {
        CameraPass pass;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.pixelRect = cam->pixelRect();
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        const Quaternion rot = cam->viewRotation();
        DrawContext ctx{*cam, pass, cam->viewPosition(), rot * Vector3::right(), rot * Vector3::up(),
                        rot * Vector3::forward()};
        for (Renderer* r : renderers_) {
            if (!Sees(*cam, *r)) continue;
            r->SetVisible(true);
            r->Draw(ctx);
        }
        frame.passes.push_back(std::move(pass));
    }
    std::stable_sort(ui_.begin(), ui_.end(),
                     [](const UiDrawList& a, const UiDrawList& b) { return a.sortingOrder() < b.sortingOrder(); });
    for (const auto& list : ui_) frame.ui.push_back(&list);
    return frame;
}

void RenderSystem::Render() {
    if (drawing_ && world_.drawsIntoNothing()) {
        UpdateVisibility();
    } else if (drawing_) {
        // found, not created: a world without an interface has nothing to draw here
        if (const UiSystem* ui = world_.FindSystem<UiSystem>()) uiRenderer_->Build(*ui, ui_);
        FrameData frame = BuildFrame();
        lastStats_ = CountFrame(frame);
        backend_->DrawFrame(frame);
    }
    uiRenderer_->Recycle(ui_);
}

}  // namespace eng
