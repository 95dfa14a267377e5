#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"

namespace eng {

namespace {
constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 8;

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // mesh coordinates start at the bottom of the image, textures are stored from the top
    vec2 uv = aUv * uTextureST.xy + uTextureST.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDir[4];
uniform vec3 uDirectionalColor[4];
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
out vec4 outColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 rgb = base.rgb;
    if (uLit) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < uDirectionalCount; ++i)
            light += uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPos[i] - vWorld;
            float d = length(toLight);
            float fall = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fall * fall;
        }
        rgb *= light;
    }
    if (uFog) {
        float d = length(vWorld - uEye);
        float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, keep);
    }
    outColor = vec4(rgb, base.a);
}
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

struct GlBackend::Programs {
    GLuint mesh = 0;
    GLuint flat = 0;
    ~Programs() {
        if (mesh) glDeleteProgram(mesh);
        if (flat) glDeleteProgram(flat);
    }
};

GlBackend::GlBackend() : programs_(std::make_unique<Programs>()) {
    programs_->mesh = Link(kMeshVertex, kMeshFragment);
    programs_->flat = Link(kFlatVertex, kFlatFragment);
    ok_ = programs_->mesh && programs_->flat;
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
    glBindVertexArray(0);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width_ = viewport[2];
    height_ = viewport[3];
    Log::InfoF("Drawing with OpenGL {0} on {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlBackend::~GlBackend() {
    meshes_.clear();
    textures_.clear();
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->data().data());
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
        const GLsizei stride = 12 * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
        slot->indexCount = static_cast<GLsizei>(mesh->triangles.size());
    }
    return slot.get();
}

void GlBackend::Sweep() {
    // uploads of meshes and textures that no longer exist
    std::erase_if(meshes_, [](const auto& kv) { return kv.second->source.expired(); });
    std::erase_if(textures_, [](const auto& kv) { return kv.second->source.expired(); });
}

void GlBackend::DrawPass(const FrameData& frame, const CameraPass& pass, const Rect& r) {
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
    GLuint mp = programs_->mesh;
    glUseProgram(mp);
    glUniformMatrix4fv(U(mp, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(U(mp, "uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    int directional = 0, point = 0;
    for (const auto& l : frame.lights) {
        const Color c = l.color * l.intensity;
        if (l.type == LightType::Directional && directional < kMaxDirectional) {
            std::string i = std::to_string(directional++);
            Vector3 d = l.direction.normalized();
            glUniform3f(U(mp, ("uDirectionalDir[" + i + "]").c_str()), d.x, d.y, d.z);
            glUniform3f(U(mp, ("uDirectionalColor[" + i + "]").c_str()), c.r, c.g, c.b);
        } else if (l.type != LightType::Directional && point < kMaxPoint) {
            std::string i = std::to_string(point++);
            glUniform3f(U(mp, ("uPointPos[" + i + "]").c_str()), l.position.x, l.position.y, l.position.z);
            glUniform3f(U(mp, ("uPointColor[" + i + "]").c_str()), c.r, c.g, c.b);
            glUniform1f(U(mp, ("uPointRange[" + i + "]").c_str()), std::max(0.001f, l.range));
        }
    }
    glUniform1i(U(mp, "uDirectionalCount"), directional);
    glUniform1i(U(mp, "uPointCount"), point);
    glUniform1i(U(mp, "uFog"), frame.fog.enabled ? 1 : 0);
    glUniform3f(U(mp, "uFogColor"), frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
    glUniform2f(U(mp, "uFogRange"), frame.fog.start, frame.fog.end);
    glUniform3f(U(mp, "uEye"), eye.x, eye.y, eye.z);
    glUniform1i(U(mp, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    const GLint uModel = U(mp, "uModel"), uNormal = U(mp, "uNormalMatrix"), uColor = U(mp, "uColor"),
                uLit = U(mp, "uLit"), uST = U(mp, "uTextureST");

    // opaque first, then see-through ones, far to near
    std::vector<const MeshDraw*> opaque, blended;
    for (const auto& d : pass.meshes) (d.surface.color.a < 0.999f ? blended : opaque).push_back(&d);
    auto depthOf = [&](const MeshDraw* d) { return (pass.view * d->model).MultiplyPoint3x4(Vector3::zero()).z; };
    std::stable_sort(blended.begin(), blended.end(), [&](auto* a, auto* b) { return depthOf(a) < depthOf(b); });
    auto drawMesh = [&](const MeshDraw& d) {
        if (!d.mesh || d.mesh->triangles.empty()) return;
        const GpuMesh* g = MeshBuffers(d.mesh);
        Matrix4x4 n = d.model.inverse().transpose();
        float normal[9] = {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1), n(0, 2), n(1, 2), n(2, 2)};
        glUniformMatrix4fv(uModel, 1, GL_FALSE, d.model.m);
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, normal);
        glUniform4f(uColor, d.surface.color.r, d.surface.color.g, d.surface.color.b, d.surface.color.a);
        glUniform1i(uLit, d.surface.lit ? 1 : 0);
        glUniform4f(uST, d.surface.textureST.x, d.surface.textureST.y, d.surface.textureST.z, d.surface.textureST.w);
        Texture(d.surface.texture);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    };
    glDisable(GL_BLEND);
    for (auto* d : opaque) drawMesh(*d);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto* d : blended) drawMesh(*d);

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
    for (const auto& pass : frame.passes) {
        DrawPass(frame, pass,
                 Rect(pass.pixelRect.x * sx, pass.pixelRect.y * sy, pass.pixelRect.width * sx, pass.pixelRect.height * sy));
    }
    DrawUi(frame);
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
