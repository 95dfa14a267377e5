#pragma once
// The frame as the renderer hands it to a drawing backend, and the backend interface. The
// null backend keeps counts for tests; the OpenGL one draws into the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"

namespace eng {

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 model;
    ResolvedSurface surface;
    bool castShadows = true;     // drawn into the sun's shadow map
    bool receiveShadows = true;  // darkened where the shadow map says the sun is hidden
};

// Camera-facing geometry built on the CPU (particles, lines, trails, 3D text): unlit triangles.
struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};
struct WorldBatch {
    std::shared_ptr<Texture> texture;  // never null
    std::vector<WorldVertex> vertices;  // triangle list
};

enum class LightType { Directional, Point, Spot };
struct LightData {
    LightType type = LightType::Directional;
    Vector3 position;
    Vector3 direction{0, 0, 1};  // where the light shines towards
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct CameraPass {
    Matrix4x4 view;
    Matrix4x4 projection;
    Rect pixelRect;  // origin bottom-left
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    std::vector<MeshDraw> meshes;
    std::vector<WorldBatch> world;  // drawn after the meshes, blended
};

struct FogData {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 0.0f;
    float end = 300.0f;
};

// Whether the fog can tint any point of `world` (a box in the world) seen from `eye`: not when
// the whole box lies nearer than where the fog begins, so that such a draw can skip the fog's
// work on every one of its pixels and look the same.
bool FogReaches(const FogData& fog, const Bounds& world, Vector3 eye);

// The sun's shadow for a frame: the map's size in texels (0: no shadow map this frame, as at the
// lowest quality level, where characters carry a blob instead), the light it follows and the
// box it covers, as the matrix from the world into the map's clip space.
struct ShadowData {
    int size = 0;
    int light = -1;  // index into FrameData::lights
    Matrix4x4 lightViewProjection;
};

struct FrameData {
    int width = 0;
    int height = 0;
    std::vector<CameraPass> passes;  // in camera depth order
    std::vector<LightData> lights;
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    FogData fog;
    ShadowData shadow;
    std::vector<const UiDrawList*> ui;  // in sorting order, drawn last
};

struct FrameStats {
    int passes = 0;
    int meshDraws = 0;
    int triangles = 0;
    int worldTriangles = 0;
    int uiQuads = 0;
    int uiGlyphs = 0;
    int uiBatches = 0;
    int canvases = 0;
    int lights = 0;
    int shadowCasters = 0;  // mesh draws in the shadow map
};
FrameStats CountFrame(const FrameData& frame);

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    virtual void DrawFrame(const FrameData& frame) = 0;
    // The last frame's pixels, RGBA with rows from the top; false when the backend draws none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

// Draws nothing; keeps what each frame would have drawn.
class NullRenderBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    void DrawFrame(const FrameData& frame) override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    const FrameStats& lastFrame() const { return last_; }
    const FrameStats& totals() const { return totals_; }
    int frames() const { return frames_; }

private:
    FrameStats last_;
    FrameStats totals_;
    int frames_ = 0;
};

}  // namespace eng
