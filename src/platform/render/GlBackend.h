#pragma once
// Draws frames with OpenGL 3.3 core (through libepoxy) into the current context: lit meshes
// (ambient, directional and point lights, linear fog, the sun's shadow map), blended camera-facing geometry, then
// the canvases. Needs a current context when made and whenever it draws.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/DrawJoining.h"
#include "platform/render/RenderBackend.h"

namespace eng {

struct MeshVariant;

class GlBackend final : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    // False when the shaders did not build (logged); the backend then draws nothing.
    bool ok() const { return ok_; }
    const char* Name() const override { return "OpenGL"; }
    void DrawFrame(const FrameData& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Sets the drawable size in pixels (the window's, which may differ from its size in points).
    void SetDrawableSize(int width, int height);

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Programs;
    unsigned Texture(const std::shared_ptr<eng::Texture>& texture);
    const GpuMesh* MeshBuffers(const std::shared_ptr<Mesh>& mesh);
    // The mesh shader for a set of lights, fog and shadow, built on first use (null when it failed).
    const MeshVariant* Variant(int key);
    // Draws the sun's depth from the casters of the last camera's view; false when there is none.
    bool DrawShadowMap(const FrameData& frame);
    void DrawPass(const FrameData& frame, const CameraPass& pass, const Rect& pixelRect, bool shadowed);
    void DrawUi(const FrameData& frame);
    void Sweep();

    bool ok_ = false;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Programs> programs_;
    std::map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    unsigned streamVao_ = 0;
    unsigned streamVbo_ = 0;
    unsigned uiVao_ = 0;
    unsigned uiVbo_ = 0;
    // the frame's small plain draws, joined (see DrawPass)
    unsigned joinVao_ = 0;
    unsigned joinVbo_ = 0;
    unsigned joinEbo_ = 0;
    JoinedMesh joined_;
    // the sun's small casters, joined: positions in the world
    unsigned casterVao_ = 0;
    unsigned casterVbo_ = 0;
    unsigned casterEbo_ = 0;
    std::vector<float, UnzeroedAllocator<float>> casterData_;
    std::vector<uint32_t, UnzeroedAllocator<uint32_t>> casterIndices_;
    int frames_ = 0;
    unsigned shadowFbo_ = 0;
    unsigned shadowTexture_ = 0;
    int shadowSize_ = 0;
    bool shadowReady_ = false;  // the map holds the casters of the last frame, seen through shadowMatrix_
    Matrix4x4 shadowMatrix_;
};

}  // namespace eng
