#pragma once
// Materials: a shader name and named properties (colours, floats, vectors, textures with
// offset and scale). Renderers share a material until one asks for its own copy; a property
// block overrides single properties for one renderer without copying.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace eng {

// The named values both materials and per-renderer overrides hold.
class PropertySet {
public:
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetInt(const std::string& name, int value) { floats_[name] = static_cast<float>(value); }
    void SetVector(const std::string& name, Vector4 value) { vectors_[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { textures_[name] = std::move(value); }
    void SetTextureOffset(const std::string& name, Vector2 offset);
    void SetTextureScale(const std::string& name, Vector2 scale);

    std::optional<Color> FindColor(const std::string& name) const;
    std::optional<float> FindFloat(const std::string& name) const;
    std::optional<Vector4> FindVector(const std::string& name) const;
    // A texture property that is set, even to null, is found (null is a real value: "none").
    const std::shared_ptr<Texture>* FindTexture(const std::string& name) const;
    // (scale x, scale y, offset x, offset y); absent when neither was set
    std::optional<Vector4> FindTextureST(const std::string& name) const;

    bool empty() const;
    void Clear();

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Vector4> textureST_;
};

class Material {
public:
    explicit Material(std::string shaderName = "Standard");
    // A copy with its own properties (what a renderer makes when it asks for its material).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;
    const std::string& shaderName() const { return shader_; }
    void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }
    // Lit shaders take the lights and fog; "Unlit/..." and "UI/..." draw their colour as it is.
    bool IsLit() const;

    // Absent properties read as the engine does: white for colours, 0 for floats and vectors,
    // null for textures, (1, 1, 0, 0) for texture placement. A warning is not logged, as the
    // game reads properties that only some shaders have.
    Color GetColor(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(const std::string& name) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    Vector2 GetTextureOffset(const std::string& name) const;
    Vector2 GetTextureScale(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    void SetColor(const std::string& n, Color v) { props_.SetColor(n, v); }
    void SetFloat(const std::string& n, float v) { props_.SetFloat(n, v); }
    void SetInt(const std::string& n, int v) { props_.SetInt(n, v); }
    void SetVector(const std::string& n, Vector4 v) { props_.SetVector(n, v); }
    void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { props_.SetTexture(n, std::move(t)); }
    void SetTextureOffset(const std::string& n, Vector2 v) { props_.SetTextureOffset(n, v); }
    void SetTextureScale(const std::string& n, Vector2 v) { props_.SetTextureScale(n, v); }

    // "_Color" and "_MainTex", the properties most shaders draw with
    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    const PropertySet& properties() const { return props_; }

private:
    std::string shader_;
    PropertySet props_;
};

// Per-renderer overrides: whatever is set here wins over the renderer's material.
using MaterialPropertyBlock = PropertySet;

// What one draw uses after overrides: the colour the shader multiplies with, the main texture
// and its placement.
struct ResolvedSurface {
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // null: untextured
    Vector4 textureST{1, 1, 0, 0};
    bool lit = true;
};
ResolvedSurface ResolveSurface(const Material* material, const PropertySet* overrides);

}  // namespace eng
