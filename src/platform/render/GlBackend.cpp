#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/DrawJoining.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace {
constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 8;
// an opaque surface wider than this is ground or backdrop: drawn after everything that stands on it
constexpr float kBackdropSize = 120.0f;
constexpr float kBackdropDepth = 1e9f;
// how much of a pass is set up before it is handed to the rasteriser's threads
constexpr int kFlushDraws = 32;
constexpr size_t kFlushTriangles = 6000;

// The mesh shader is built in variants: lit or not, textured or not, the numbers of directional
// and point lights, fog and the sun's shadow are compiled in, so that a frame's fragments run no
// loop over lights it does not have and sample no texture a surface does not wear (the software
// rasteriser pays for every instruction of every pixel, and for every value passed from the
// corners of each triangle). The directional lights are summed at the corners: on a flat face
// that is exact, and the bodies are smooth enough for it. Point lights fall off within a face,
// so they stay per pixel.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;
uniform vec4 uColor;
#if LIT
uniform vec3 uAmbient;
#if DIRECTIONAL > 0
uniform vec3 uDirectionalDir[DIRECTIONAL];
uniform vec3 uDirectionalColor[DIRECTIONAL];
#endif
#endif
#if SHADOW
uniform mat4 uShadowMatrix;
out vec3 vShadow;
out vec3 vSun;
#endif
#if LIT && POINT > 0
out vec3 vWorld;
out vec3 vNormal;
out vec3 vBase;
#endif
#if FOG
uniform vec3 uEye;
out vec3 vFromEye;
#endif
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vTint;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 tint = uColor * aColor;
#if LIT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = uAmbient;
#if DIRECTIONAL > 0
    for (int i = 0; i < DIRECTIONAL; ++i) {
        vec3 sun = uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
#if SHADOW
        // the sun is light 0: its share is kept apart, for the pixels to darken where it is hidden
        if (i == 0) {
            vSun = tint.rgb * sun;
            continue;
        }
#endif
        light += sun;
    }
#endif
#if POINT > 0
    vWorld = world.xyz;
    vNormal = n;
    vBase = tint.rgb;
#endif
    tint.rgb *= light;
#endif
    vTint = tint;
#if TEXTURED
    // mesh coordinates start at the bottom of the image, textures are stored from the top
    vec2 uv = aUv * uTextureST.xy + uTextureST.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
#endif
#if SHADOW
    // the sun's box is orthographic: no division is needed
    vShadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
#endif
#if FOG
    vFromEye = world.xyz - uEye;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
#if TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
in vec4 vTint;
#if LIT && POINT > 0
uniform vec3 uPointPos[POINT];
uniform vec3 uPointColor[POINT];
uniform float uPointRange[POINT];
in vec3 vWorld;
in vec3 vNormal;
in vec3 vBase;
#endif
#if SHADOW
uniform sampler2DShadow uShadowMap;
uniform float uShadowReceive;
in vec3 vShadow;
in vec3 vSun;
#endif
#if FOG
uniform vec3 uFogColor;
uniform vec2 uFogRange;
in vec3 vFromEye;
#endif
out vec4 outColor;
#if SHADOW
// how much of the sun reaches here: one filtered tap, itself a 2x2 comparison, which the map's
// size keeps sharp enough and the software rasteriser can afford on every pixel
float Sunlit() {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, p), uShadowReceive);
}
#endif
void main() {
    vec3 rgb = vTint.rgb;
    float alpha = vTint.a;
#if SHADOW
    rgb += vSun * Sunlit();
#endif
#if LIT && POINT > 0
    vec3 n = normalize(vNormal);
    vec3 point = vec3(0.0);
    for (int i = 0; i < POINT; ++i) {
        vec3 toLight = uPointPos[i] - vWorld;
        float d = length(toLight);
        float fall = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        point += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fall * fall;
    }
    rgb += vBase * point;
#endif
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
    rgb *= texel.rgb;
    alpha *= texel.a;
#endif
#if FOG
    float d = length(vFromEye);
    float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, keep);
#endif
    outColor = vec4(rgb, alpha);
}
)";

// the shadow map holds depth only
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelLight;
void main() { gl_Position = uModelLight * vec4(aPosition, 1.0); }
)";
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// camera-facing world geometry and the canvases share one shader: position, uv, colour
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

GLuint Compile(GLenum type, const char* source, std::string& log) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
        log = buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    std::string log;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, log) : 0;
    if (!v || !f) {
        Log::ErrorF("A shader did not compile: {0}", log);
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetProgramInfoLog(p, sizeof buffer, nullptr, buffer);
        Log::ErrorF("A shader did not link: {0}", buffer);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

Matrix4x4 ScreenOrtho(int w, int h) { return Matrix4x4::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -1, 1); }

struct FlatVertex {
    float position[3];
    float uv[2];
    float color[4];
};
void SetFlatLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, color)));
}

// a mesh vertex: position, normal, uv, colour, twelve floats, as a joined one is
constexpr size_t kMeshFloats = kJoinedFloats;
void SetMeshLayout() {
    const GLsizei stride = kMeshFloats * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
}

// A vertex array with its own vertex and index buffers, left bound for its layout to be set.
void MakeIndexedArrays(unsigned& vao, unsigned& vbo, unsigned& ebo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
}

// Whether a box in the light's clip space reaches into the sun's map at all.
bool InsideLightBox(const Bounds& b) {
    const Vector3 lo = b.min(), hi = b.max();
    return hi.x >= -1 && lo.x <= 1 && hi.y >= -1 && lo.y <= 1 && hi.z >= -1 && lo.z <= 1;
}

void Scissor(const Rect& r) {
    glScissor(static_cast<GLint>(std::floor(r.xMin())), static_cast<GLint>(std::floor(r.yMin())),
              static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))), static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}
}  // namespace

struct GlBackend::GpuMesh {
    std::weak_ptr<Mesh> source;
    unsigned version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    ~GpuMesh() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct GlBackend::GpuTexture {
    std::weak_ptr<eng::Texture> source;
    unsigned version = 0;
    GLuint id = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// One compiled variant of the mesh shader and where its uniforms are.
struct MeshVariant {
    GLuint program = 0;
    GLint model = -1, viewProjection = -1, normal = -1, st = -1, color = -1, texture = -1, ambient = -1;
    GLint fogColor = -1, fogRange = -1, eye = -1, shadowMatrix = -1, shadowMap = -1, shadowReceive = -1;
    std::vector<GLint> dirDir, dirColor, pointPos, pointColor, pointRange;
};

struct GlBackend::Programs {
    GLuint flat = 0;
    GLuint depth = 0;
    GLint depthModelLight = -1;
    std::map<int, MeshVariant> mesh;  // by MeshVariantKey
    ~Programs() {
        if (flat) glDeleteProgram(flat);
        if (depth) glDeleteProgram(depth);
        for (auto& [key, v] : mesh)
            if (v.program) glDeleteProgram(v.program);
    }
};

namespace {
int MeshVariantKey(bool lit, int directional, int point, bool fog, bool shadow, bool textured) {
    if (!lit) directional = point = 0, shadow = false;
    return (lit ? 1 : 0) | (fog ? 2 : 0) | (shadow ? 4 : 0) | (directional << 3) | (point << 6) | (textured ? 1 << 10 : 0);
}

MeshVariant BuildMeshVariant(int key) {
    const bool lit = key & 1, fog = key & 2, shadow = key & 4, textured = key & (1 << 10);
    const int directional = (key >> 3) & 7, point = (key >> 6) & 15;
    auto define = [](const char* name, int value) { return std::string("#define ") + name + " " + std::to_string(value) + "\n"; };
    const std::string head = "#version 330 core\n" + define("LIT", lit) + define("FOG", fog) + define("SHADOW", shadow) +
                             define("DIRECTIONAL", directional) + define("POINT", point) + define("TEXTURED", textured);
    MeshVariant v;
    v.program = Link((head + kMeshVertex).c_str(), (head + kMeshFragment).c_str());
    if (!v.program) return v;
    const GLuint p = v.program;
    v.model = U(p, "uModel");
    v.viewProjection = U(p, "uViewProjection");
    v.normal = U(p, "uNormalMatrix");
    v.st = U(p, "uTextureST");
    v.color = U(p, "uColor");
    v.texture = U(p, "uTexture");
    v.ambient = U(p, "uAmbient");
    v.fogColor = U(p, "uFogColor");
    v.fogRange = U(p, "uFogRange");
    v.eye = U(p, "uEye");
    v.shadowMatrix = U(p, "uShadowMatrix");
    v.shadowMap = U(p, "uShadowMap");
    v.shadowReceive = U(p, "uShadowReceive");
    for (int i = 0; i < directional; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        v.dirDir.push_back(U(p, ("uDirectionalDir" + n).c_str()));
        v.dirColor.push_back(U(p, ("uDirectionalColor" + n).c_str()));
    }
    for (int i = 0; i < point; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        v.pointPos.push_back(U(p, ("uPointPos" + n).c_str()));
        v.pointColor.push_back(U(p, ("uPointColor" + n).c_str()));
        v.pointRange.push_back(U(p, ("uPointRange" + n).c_str()));
    }
    return v;
}
}  // namespace

const MeshVariant* GlBackend::Variant(int key) {
    auto it = programs_->mesh.find(key);
    if (it == programs_->mesh.end()) it = programs_->mesh.emplace(key, BuildMeshVariant(key)).first;
    return it->second.program ? &it->second : nullptr;
}

GlBackend::GlBackend() : programs_(std::make_unique<Programs>()) {
    // A software driver builds each frame's bins in large blocks and frees them when the frame
    // is shown; handing those back to the system and faulting them in again next frame costs
    // a fifth of a frame. Freed memory is kept for reuse instead.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    programs_->flat = Link(kFlatVertex, kFlatFragment);
    programs_->depth = Link(kDepthVertex, kDepthFragment);
    programs_->depthModelLight = U(programs_->depth, "uModelLight");
    // the plainest and the usual variants are built now, so that a broken shader shows at once
    ok_ = programs_->flat && programs_->depth && Variant(MeshVariantKey(true, 1, 0, true, true, true)) &&
          Variant(MeshVariantKey(false, 0, 0, false, false, false));
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    SetFlatLayout();
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    SetFlatLayout();
    // the joined draws' buffers, refilled each frame: whole mesh vertices, and positions alone
    MakeIndexedArrays(joinVao_, joinVbo_, joinEbo_);
    SetMeshLayout();
    MakeIndexedArrays(casterVao_, casterVbo_, casterEbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width_ = viewport[2];
    height_ = viewport[3];
    Log::InfoF("Drawing with OpenGL {0} on {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlBackend::~GlBackend() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    meshes_.clear();
    textures_.clear();
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &joinVbo_);
    glDeleteBuffers(1, &joinEbo_);
    glDeleteVertexArrays(1, &joinVao_);
    glDeleteBuffers(1, &casterVbo_);
    glDeleteBuffers(1, &casterEbo_);
    glDeleteVertexArrays(1, &casterVao_);
}

void GlBackend::SetDrawableSize(int width, int height) {
    width_ = width;
    height_ = height;
}

unsigned GlBackend::Texture(const std::shared_ptr<eng::Texture>& texture) {
    const auto& t = texture ? texture : eng::Texture::White();
    auto& slot = textures_[t->id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        slot->source = t;
        glGenTextures(1, &slot->id);
    }
    glBindTexture(GL_TEXTURE_2D, slot->id);
    if (slot->version != t->version()) {
        slot->version = t->version();
        const GLint filter = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint minify = !t->mipmaps ? filter : filter == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->data().data());
        if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    }
    return slot->id;
}

const GlBackend::GpuMesh* GlBackend::MeshBuffers(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = meshes_[mesh->id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->source = mesh;
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
    }
    if (slot->version != mesh->version()) {
        slot->version = mesh->version();
        std::vector<float> data;
        data.reserve(mesh->vertices.size() * 12);
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            const Vector3 p = mesh->vertices[i];
            const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
            const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2();
            const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(uint32_t)),
                     mesh->triangles.data(), GL_STATIC_DRAW);
        SetMeshLayout();
        slot->indexCount = static_cast<GLsizei>(mesh->triangles.size());
    }
    return slot.get();
}

void GlBackend::Sweep() {
    // uploads of meshes and textures that no longer exist
    std::erase_if(meshes_, [](const auto& kv) { return kv.second->source.expired(); });
    std::erase_if(textures_, [](const auto& kv) { return kv.second->source.expired(); });
}

bool GlBackend::DrawShadowMap(const FrameData& frame) {
    const ShadowData& shadow = frame.shadow;
    if (shadow.size <= 0 || shadow.light < 0 || frame.passes.empty()) return false;
    if (shadowSize_ != shadow.size) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow.size, shadow.size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::ErrorF("The shadow map of {0} texels cannot be drawn into; the sun casts no shadow", shadow.size);
            glDeleteFramebuffers(1, &shadowFbo_);
            glDeleteTextures(1, &shadowTexture_);
            shadowFbo_ = shadowTexture_ = 0;
            shadowSize_ = -1;
            return false;
        }
        shadowSize_ = shadow.size;
    }
    if (!shadowFbo_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadow.size, shadow.size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // pushed back a little, so that lit faces do not shadow themselves
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(programs_->depth);
    // What the last camera sees is what the sun's map is for; a caster wholly outside the sun's
    // box leaves nothing in it. The small casters are joined into one draw, as in the camera's pass.
    casterData_.clear();
    casterIndices_.clear();
    for (const MeshDraw& d : frame.passes.back().meshes) {
        // what glows in its own colour, whatever the light (bars, shots, flames), stands in no light
        // and casts no shadow
        if (!d.castShadows || !d.surface.lit || !d.mesh || d.mesh->triangles.empty() || d.surface.color.a < 0.999f)
            continue;
        const Matrix4x4 m = shadow.lightViewProjection * d.model;
        if (!InsideLightBox(TransformBounds(d.mesh->bounds(), m))) continue;
        if (d.mesh->triangles.size() / 3 <= kJoinTriangles) {
            const std::vector<Vector3>& from = d.mesh->vertices;
            const uint32_t first = static_cast<uint32_t>(casterData_.size() / 3);
            casterData_.resize(casterData_.size() + from.size() * 3);
            float* out = casterData_.data() + static_cast<size_t>(first) * 3;
            const float* e = d.model.m;
            // a posed body is already in the world: its corners are taken as they are
            static const Matrix4x4 kIdentity = Matrix4x4::identity();
            if (std::equal(e, e + 16, kIdentity.m)) {
                for (const Vector3& p : from) *out++ = p.x, *out++ = p.y, *out++ = p.z;
            } else {
                for (const Vector3& p : from) {
                    *out++ = e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12];
                    *out++ = e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13];
                    *out++ = e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14];
                }
            }
            const std::vector<uint32_t>& t = d.mesh->triangles;
            const size_t at = casterIndices_.size();
            casterIndices_.resize(at + t.size());
            uint32_t* to = casterIndices_.data() + at;
            for (uint32_t i : t) *to++ = first + i;
            continue;
        }
        const GpuMesh* g = MeshBuffers(d.mesh);
        glUniformMatrix4fv(programs_->depthModelLight, 1, GL_FALSE, m.m);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    if (!casterIndices_.empty()) {
        glUniformMatrix4fv(programs_->depthModelLight, 1, GL_FALSE, shadow.lightViewProjection.m);
        glBindVertexArray(casterVao_);
        glBindBuffer(GL_ARRAY_BUFFER, casterVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterData_.size() * sizeof(float)), casterData_.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterIndices_.size() * sizeof(uint32_t)),
                     casterIndices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(casterIndices_.size()), GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlBackend::DrawPass(const FrameData& frame, const CameraPass& pass, const Rect& r, bool shadowed) {
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
               static_cast<GLsizei>(r.height));
    glEnable(GL_SCISSOR_TEST);
    Scissor(r);
    if (pass.clear == CameraClearFlags::Skybox || pass.clear == CameraClearFlags::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    const Matrix4x4 viewProjection = pass.projection * pass.view;
    const Vector3 eye = pass.view.inverse().MultiplyPoint3x4(Vector3::zero());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);

    // the frame's lights, the first directional one first: it is the sun that casts the shadow
    std::vector<const LightData*> directional, point;
    if (frame.shadow.light >= 0 && frame.shadow.light < static_cast<int>(frame.lights.size()) &&
        frame.lights[static_cast<size_t>(frame.shadow.light)].type == LightType::Directional)
        directional.push_back(&frame.lights[static_cast<size_t>(frame.shadow.light)]);
    for (const auto& l : frame.lights) {
        if (!directional.empty() && &l == directional.front()) continue;
        if (l.type == LightType::Directional) {
            if (static_cast<int>(directional.size()) < kMaxDirectional) directional.push_back(&l);
        } else if (static_cast<int>(point.size()) < kMaxPoint) {
            point.push_back(&l);
        }
    }
    shadowed = shadowed && !directional.empty() && directional.front() == &frame.lights[static_cast<size_t>(frame.shadow.light)];
    const bool fog = frame.fog.enabled;
    const MeshVariant* current = nullptr;
    // a variant is set up once a pass, when it is first used
    std::vector<const MeshVariant*> prepared;
    // a draw the fog cannot reach (the whole of it nearer than the fog's start) is drawn without it
    auto use = [&](bool lit, bool textured, bool fogged) -> const MeshVariant* {
        const MeshVariant* v = Variant(MeshVariantKey(lit, static_cast<int>(directional.size()),
                                                      static_cast<int>(point.size()), fog && fogged, shadowed, textured));
        if (!v || v == current) return v;
        current = v;
        glUseProgram(v->program);
        if (std::find(prepared.begin(), prepared.end(), v) != prepared.end()) return v;
        prepared.push_back(v);
        glUniformMatrix4fv(v->viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform1i(v->texture, 0);
        glUniform3f(v->ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        for (size_t i = 0; i < v->dirDir.size(); ++i) {
            const Vector3 d = directional[i]->direction.normalized();
            const Color c = directional[i]->color * directional[i]->intensity;
            glUniform3f(v->dirDir[i], d.x, d.y, d.z);
            glUniform3f(v->dirColor[i], c.r, c.g, c.b);
        }
        for (size_t i = 0; i < v->pointPos.size(); ++i) {
            const LightData& l = *point[i];
            const Color c = l.color * l.intensity;
            glUniform3f(v->pointPos[i], l.position.x, l.position.y, l.position.z);
            glUniform3f(v->pointColor[i], c.r, c.g, c.b);
            glUniform1f(v->pointRange[i], std::max(0.001f, l.range));
        }
        glUniform3f(v->fogColor, frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
        glUniform2f(v->fogRange, frame.fog.start, frame.fog.end);
        glUniform3f(v->eye, eye.x, eye.y, eye.z);
        if (v->shadowMap >= 0) {
            glUniformMatrix4fv(v->shadowMatrix, 1, GL_FALSE, shadowMatrix_.m);
            glUniform1i(v->shadowMap, 1);
        }
        return v;
    };
    if (shadowed) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
    }

    // opaque ones near to far, so that hidden pixels fail the depth test before any shading;
    // then the see-through ones far to near
    struct Sorted {
        const MeshDraw* draw;
        float depth;
        bool fogged;
    };
    std::vector<Sorted> opaque, blended;
    for (const auto& d : pass.meshes) {
        if (!d.mesh || d.mesh->triangles.empty()) continue;
        // the distance of the box's centre from the eye along the view, in the camera's space
        const Bounds box = TransformBounds(d.mesh->bounds(), d.model);
        float depth = -pass.view.MultiplyPoint3x4(box.center).z;
        const bool seeThrough = d.surface.color.a < 0.999f;
        // the land that reaches to the fog lies under everything else, and its centre may be
        // nearer than a floor standing on it: drawn last, it shades only the pixels left uncovered
        if (!seeThrough && std::max(box.size().x, box.size().z) > kBackdropSize) depth = kBackdropDepth;
        (seeThrough ? blended : opaque).push_back({&d, depth, FogReaches(frame.fog, box, eye)});
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Sorted& a, const Sorted& b) { return a.depth < b.depth; });
    std::stable_sort(blended.begin(), blended.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    auto drawMesh = [&](const Sorted& s) {
        const MeshDraw& d = *s.draw;
        // a surface without a texture samples none: white would change nothing
        const bool textured = d.surface.texture != nullptr;
        const MeshVariant* v = use(d.surface.lit, textured, s.fogged);
        if (!v) return;
        const GpuMesh* g = MeshBuffers(d.mesh);
        Matrix4x4 n = d.model.inverse().transpose();
        float normal[9] = {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1), n(0, 2), n(1, 2), n(2, 2)};
        glUniformMatrix4fv(v->model, 1, GL_FALSE, d.model.m);
        glUniformMatrix3fv(v->normal, 1, GL_FALSE, normal);
        glUniform4f(v->color, d.surface.color.r, d.surface.color.g, d.surface.color.b, d.surface.color.a);
        glUniform4f(v->st, d.surface.textureST.x, d.surface.textureST.y, d.surface.textureST.z, d.surface.textureST.w);
        if (v->shadowReceive >= 0) glUniform1f(v->shadowReceive, d.receiveShadows ? 1.0f : 0.0f);
        if (textured) Texture(d.surface.texture);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    };
    glDisable(GL_BLEND);
    // the back of a solid is never seen: its triangles are dropped before they are filled (front
    // faces wind clockwise on the screen; a mirrored object winds the other way)
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Each draw costs the software rasteriser a setup of its own whatever its size, and a crowd
    // brings hundreds of small ones (bodies, weapons, bars, shots). The small opaque untextured
    // ones are joined into one draw per kind: moved into the world here, their colours in their
    // vertices, near to far as they come. They go first: they stand on the larger surfaces.
    std::vector<const Sorted*> rest;
    rest.reserve(opaque.size());
    for (int lit = 0; lit < 2; ++lit)
        for (int receives = 0; receives < 2; ++receives) {
            joined_.Clear();
            bool fogged = false;
            for (const Sorted& s : opaque) {
                const MeshDraw& d = *s.draw;
                if (d.surface.lit != (lit == 1) || d.receiveShadows != (receives == 1) || !Joinable(d)) continue;
                AppendJoined(joined_, d);
                fogged = fogged || s.fogged;
            }
            if (joined_.indices.empty()) continue;
            const MeshVariant* v = use(lit == 1, false, fogged);
            if (!v) continue;
            const Matrix4x4 identity = Matrix4x4::identity();
            const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            glUniformMatrix4fv(v->model, 1, GL_FALSE, identity.m);
            glUniformMatrix3fv(v->normal, 1, GL_FALSE, normal);
            glUniform4f(v->color, 1, 1, 1, 1);
            if (v->shadowReceive >= 0) glUniform1f(v->shadowReceive, receives == 1 ? 1.0f : 0.0f);
            glBindVertexArray(joinVao_);
            glBindBuffer(GL_ARRAY_BUFFER, joinVbo_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(joined_.vertices.size() * sizeof(float)),
                         joined_.vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(joined_.indices.size() * sizeof(uint32_t)),
                         joined_.indices.data(), GL_STREAM_DRAW);
            // the joined triangles were turned to wind as seen from outside, mirrored ones too
            glFrontFace(GL_CW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(joined_.indices.size()), GL_UNSIGNED_INT, nullptr);
        }
    for (const Sorted& s : opaque)
        if (!Joinable(*s.draw)) rest.push_back(&s);

    // The software rasteriser only starts filling what has been handed over: handing the opaque
    // draws over in pieces lets its threads fill the first while the next are still being set
    // up, instead of all of them waiting for the whole frame (and for its largest batches).
    int sinceFlushDraws = 0;
    size_t sinceFlushTriangles = 0;
    for (const Sorted* sorted : rest) {
        const Sorted& s = *sorted;
        if (sinceFlushDraws >= kFlushDraws || sinceFlushTriangles >= kFlushTriangles) {
            glFlush();
            sinceFlushDraws = 0;
            sinceFlushTriangles = 0;
        }
        ++sinceFlushDraws;
        sinceFlushTriangles += s.draw->mesh->triangles.size() / 3;
        glFrontFace(Mirrors(s.draw->model) ? GL_CCW : GL_CW);
        drawMesh(s);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Sorted& s : blended) drawMesh(s);

    GLuint fp = programs_->flat;
    glUseProgram(fp);
    glUniformMatrix4fv(U(fp, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform1i(U(fp, "uTexture"), 0);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    std::vector<FlatVertex> data;
    for (const auto& batch : pass.world) {
        if (batch.vertices.empty()) continue;
        data.clear();
        for (const auto& v : batch.vertices)
            data.push_back({{v.position.x, v.position.y, v.position.z}, {v.uv.x, v.uv.y},
                            {v.color.r, v.color.g, v.color.b, v.color.a}});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(FlatVertex)), data.data(), GL_STREAM_DRAW);
        Texture(batch.texture);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size()));
    }
    glDepthMask(GL_TRUE);
}

void GlBackend::DrawUi(const FrameData& frame) {
    if (frame.ui.empty()) return;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLuint fp = programs_->flat;
    glUseProgram(fp);
    // the canvases are laid out in the world's screen size; the drawable may be larger
    const Matrix4x4 ortho = ScreenOrtho(frame.width > 0 ? frame.width : width_, frame.height > 0 ? frame.height : height_);
    glUniformMatrix4fv(U(fp, "uViewProjection"), 1, GL_FALSE, ortho.m);
    glUniform1i(U(fp, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const float sx = frame.width > 0 ? static_cast<float>(width_) / frame.width : 1.0f;
    const float sy = frame.height > 0 ? static_cast<float>(height_) / frame.height : 1.0f;
    std::vector<FlatVertex> data;
    for (const UiDrawList* list : frame.ui) {
        data.clear();
        for (const auto& v : list->vertices())
            data.push_back({{v.position.x, v.position.y, 0}, {v.uv.x, v.uv.y}, {v.color.r, v.color.g, v.color.b, v.color.a}});
        if (data.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(FlatVertex)), data.data(), GL_STREAM_DRAW);
        for (const auto& b : list->batches()) {
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                Scissor(Rect(b.clip.x * sx, b.clip.y * sy, b.clip.width * sx, b.clip.height * sy));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            Texture(b.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawFrame(const FrameData& frame) {
    if (!ok_) return;
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // cameras are placed in the world's screen size; scale their rectangles to the drawable
    const float sx = frame.width > 0 ? static_cast<float>(width_) / frame.width : 1.0f;
    const float sy = frame.height > 0 ? static_cast<float>(height_) / frame.height : 1.0f;
    // The map drawn at the end of the last frame serves this one, so that the rasteriser fills it
    // while the world steps rather than the frame waiting on it; the casters' shadows are a frame
    // behind them. The first frame with a sun draws its own first.
    bool shadowed = frame.shadow.light >= 0 && shadowReady_ && shadowSize_ == frame.shadow.size;
    if (!shadowed && frame.shadow.light >= 0) {
        shadowed = DrawShadowMap(frame);
        shadowMatrix_ = frame.shadow.lightViewProjection;
    }
    for (size_t i = 0; i < frame.passes.size(); ++i) {
        const CameraPass& pass = frame.passes[i];
        // the sun's map is fitted to the last camera's view; the cameras before it draw without
        DrawPass(frame, pass,
                 Rect(pass.pixelRect.x * sx, pass.pixelRect.y * sy, pass.pixelRect.width * sx, pass.pixelRect.height * sy),
                 shadowed && i + 1 == frame.passes.size());
    }
    DrawUi(frame);
    shadowReady_ = frame.shadow.light >= 0 && DrawShadowMap(frame);
    if (shadowReady_) shadowMatrix_ = frame.shadow.lightViewProjection;
    glBindVertexArray(0);
    if (++frames_ % 120 == 0) Sweep();
}

bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows start at the bottom; images start at the top
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    // the window's own alpha means nothing in a picture of it
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace eng
