#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/BlobShadow.h"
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
// AddOnce keeps an item once; it is looked for from the back, where the newest stand, which
// are the ones that leave soonest (bullets, effects)
template <class T>
void RemoveAll(std::vector<T*>& list, T* item) {
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
}
constexpr float kShadowDepth = 60.0f;  // metres before and behind the focus along the sun

// Where the camera looks: the point of the ground it faces, or a way ahead of it when it looks
// over the horizon.
Vector3 ViewFocus(const CameraPass& pass, float distance) {
    const Matrix4x4 toWorld = pass.view.inverse();
    const Vector3 eye = toWorld.MultiplyPoint3x4(Vector3::zero());
    const Vector3 forward = (toWorld.MultiplyPoint3x4(Vector3(0, 0, -1)) - eye).normalized();
    if (forward.y < -0.05f) {
        // The ground is the plane y = 0: an eye at height 10 with forward.y = -0.5 meets it 20
        // along the ray. An eye below the ground gives a negative length and falls through to the
        // point half the distance ahead.
        const float along = std::min(distance, -eye.y / forward.y);
        if (along > 0) return eye + forward * along;
    }
    return eye + forward * (distance * 0.5f);
}
}  // namespace

int ShadowMapSize(int qualityLevel) {
    if (qualityLevel <= 0) return 0;
    // a room's view is some 30 m across: 1024 texels give shadows a few centimetres sharp, and
    // the software rasteriser pays for every texel it clears and fills each frame
    return qualityLevel == 1 ? 512 : 1024;
}

Matrix4x4 SunShadowMatrix(Vector3 direction, Vector3 focus, float radius, int size) {
    const Vector3 dir = direction.sqrMagnitude() > 1e-8f ? direction.normalized() : Vector3(0, -1, 0);
    // The up vector must not run along the view direction, or the rotation has no defined roll; a
    // nearly vertical sun takes forward instead.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Quaternion rotation = Quaternion::LookRotation(dir, up);
    Matrix4x4 flip;
    // LookRotation turns +z along the light, while the projection looks down -z. Negating z joins
    // the two, which is why the depth range below is centred on -f.z.
    flip(2, 2) = -1.0f;
    const Matrix4x4 atOrigin = flip * Matrix4x4::TRS(Vector3::zero(), rotation, Vector3::one()).inverse();
    // the focus in the light's space, snapped to the map's texels
    Vector3 f = atOrigin.MultiplyPoint3x4(focus);
    // A radius of 20 on 1024 texels gives 40 / 1024, about 0.039 m a texel. The centre moves only
    // in such steps, and the max keeps a size of 0 from dividing by zero.
    const float texel = 2.0f * radius / static_cast<float>(std::max(1, size));
    f.x = std::round(f.x / texel) * texel;
    f.y = std::round(f.y / texel) * texel;
    const Matrix4x4 projection = Matrix4x4::Ortho(f.x - radius, f.x + radius, f.y - radius, f.y + radius,
                                                  -f.z - kShadowDepth, -f.z + kShadowDepth);
    return projection * atOrigin;
}

RenderSystem::RenderSystem(World& world)
    : world_(world), backend_(std::make_unique<NullRenderBackend>()), uiRenderer_(std::make_unique<UiRenderer>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null argument puts the counting backend back, so backend_ is never null and Render calls
    // it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::AddCamera(Camera* c) { AddOnce(cameras_, c); }
void RenderSystem::RemoveCamera(Camera* c) { RemoveAll(cameras_, c); }
void RenderSystem::AddRenderer(Renderer* r) {
    AddOnce(renderers_, r);
    if (ComponentCast<TrailRenderer>(r)) AddOnce(trails_, r);
}
// by address: a renderer leaving from its destructor no longer reads as a trail
void RenderSystem::RemoveRenderer(Renderer* r) {
    RemoveAll(renderers_, r);
    RemoveAll(trails_, r);
}
void RenderSystem::AddLight(Light* l) { AddOnce(lights_, l); }
void RenderSystem::RemoveLight(Light* l) { RemoveAll(lights_, l); }
void RenderSystem::AddBlobShadow(BlobShadow* b) { AddOnce(blobs_, b); }
void RenderSystem::RemoveBlobShadow(BlobShadow* b) { RemoveAll(blobs_, b); }
void RenderSystem::AddParticleSystem(ParticleSystem* p) { AddOnce(particles_, p); }
void RenderSystem::RemoveParticleSystem(ParticleSystem* p) {
    RemoveAll(particles_, p);
    ++particleRemovals_;
}

void RenderSystem::SubmitUi(UiDrawList list) { ui_.push_back(std::move(list)); }

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
    std::vector<Camera*> out = cameras_;
    // Cameras of equal depth keep the order they were registered in.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void RenderSystem::LateUpdate() {
    const auto& t = world_.time();
    // a system may stop, or destroy its object, from inside a step: walk a snapshot
    // (the copies keep their room from frame to frame)
    particleSnapshot_.assign(particles_.begin(), particles_.end());
    // until one is taken off the list, every system of the snapshot is still on it
    const uint64_t removals = particleRemovals_;
    for (ParticleSystem* p : particleSnapshot_) {
        if (particleRemovals_ != removals && std::find(particles_.begin(), particles_.end(), p) == particles_.end())
            continue;
        p->Step(p->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
    // the trails in the renderers' order; a trail may end its object while sampling
    trailSnapshot_.assign(trails_.begin(), trails_.end());
    for (Renderer* r : trailSnapshot_) static_cast<TrailRenderer*>(r)->Sample(t.time + t.deltaTime);
}

namespace {
bool CameraSees(const Camera& cam, const Renderer& r) {
    const int layer = r.gameObject()->layer();
    // Bit n of the mask stands for layer n. It is tested first, so bounds are worked out only for
    // layers the camera draws.
    return ((cam.cullingMask() >> layer) & 1) != 0 && cam.SeesBounds(r.bounds());
}
}  // namespace

RenderSystem::Culling RenderSystem::culls() const {
    if (!drawing_) return Culling::Off;
    return world_.drawsIntoNothing() ? Culling::OnRequest : Culling::EachFrame;
}

// Works from the cameras' present state and ignores the marks BuildFrame leaves; with no camera
// the answer is false.
bool RenderSystem::Sees(const Renderer& r) const {
    return std::any_of(cameras_.begin(), cameras_.end(), [&r](const Camera* cam) { return CameraSees(*cam, r); });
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
    // Entries follow the order of lights_, so an index found there also serves for frame.lights.
    for (Light* l : lights_) frame.lights.push_back(l->Data());
    // the first sun that casts shadows; at the lowest quality level it casts none, and the
    // characters' blobs stand in
    for (size_t i = 0; i < lights_.size(); ++i) {
        if (lights_[i]->type != LightType::Directional || lights_[i]->shadows == LightShadows::None) continue;
        frame.shadow.size = ShadowMapSize(QualitySettings::GetQualityLevel());
        if (frame.shadow.size > 0) frame.shadow.light = static_cast<int>(i);
        break;
    }
    // The light index also stays -1 when no sun casts shadows, so the blobs then appear at the
    // higher quality levels too.
    const bool blobs = frame.shadow.light < 0 && !blobs_.empty();

    // Cleared once, ahead of all cameras, so that being seen by one of them is enough to end up
    // visible.
    for (Renderer* r : renderers_) r->SetVisible(false);
    for (Camera* cam : CamerasInDrawOrder()) {
        CameraPass pass;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.pixelRect = cam->pixelRect();
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        const Quaternion rot = cam->viewRotation();
        // The context writes into this pass, which is why the pass moves into the frame only after
        // the last draw.
        DrawContext ctx{*cam, pass, cam->viewPosition(), rot * Vector3::right(), rot * Vector3::up(),
                        rot * Vector3::forward()};
        for (Renderer* r : renderers_) {
            if (!CameraSees(*cam, *r)) continue;
            r->SetVisible(true);
            r->Draw(ctx);
        }
        if (blobs) {
            WorldBatch& batch = ctx.Batch(BlobShadow::DiscTexture());
            for (const BlobShadow* b : blobs_) {
                const int layer = b->gameObject()->layer();
                // Blobs are tested against the culling mask alone, not against the camera's view.
                if (((cam->cullingMask() >> layer) & 1) == 0) continue;
                Vector3 c[4];
                b->Corners(c);
                const Color shade(1, 1, 1, b->darkness);
                const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
                for (int k : {0, 1, 2, 0, 2, 3}) batch.vertices.push_back({c[k], uv[k], shade});
            }
        }
        frame.passes.push_back(std::move(pass));
    }
    // the sun's map covers what the last camera sees
    if (frame.shadow.light >= 0 && !frame.passes.empty()) {
        // A shadow distance of 30 gives a radius of 15; from 40 upwards it stays at 20, so the
        // texels grow no coarser.
        const float distance = std::max(1.0f, settings_.shadowDistance);
        frame.shadow.lightViewProjection =
            SunShadowMatrix(frame.lights[static_cast<size_t>(frame.shadow.light)].direction,
                            ViewFocus(frame.passes.back(), distance), std::min(distance * 0.5f, 20.0f), frame.shadow.size);
    } else {
        // A sun may have been chosen while no camera made a pass; the reset brings the size back
        // to 0, meaning no map.
        frame.shadow = {};
    }
    // Sorting comes before the addresses are taken: a later sort or insertion would leave the
    // frame's pointers on the wrong list or on freed memory.
    std::stable_sort(ui_.begin(), ui_.end(),
                     [](const UiDrawList& a, const UiDrawList& b) { return a.sortingOrder() < b.sortingOrder(); });
    for (const auto& list : ui_) frame.ui.push_back(&list);
    return frame;
}

void RenderSystem::Render() {
    if (culls() == Culling::EachFrame) {
        // found, not created: a world without an interface has nothing to draw here
        if (const UiSystem* ui = world_.FindSystem<UiSystem>()) uiRenderer_->Build(*ui, ui_);
        FrameData frame = BuildFrame();
        lastStats_ = CountFrame(frame);
        backend_->DrawFrame(frame);
    }
    // Outside the condition, so that lists submitted while no frame is built are handed back too.
    uiRenderer_->Recycle(ui_);
}

}  // namespace eng
