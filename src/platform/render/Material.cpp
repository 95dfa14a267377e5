/*
 * Stores named material values and works out what a draw uses. PropertySet keeps one map per kind
 * of value, Material adds a shader name and defaults for absent names, and ResolveSurface lays a
 * renderer's overrides over the material.
 */
#include "platform/render/Material.h"

namespace eng {

namespace {
template <class Map>
auto Find(const Map& map, const std::string& name) -> std::optional<typename Map::mapped_type> {
    auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

// Scale and offset share one vector, so a first write starts from scale 1 and offset 0. Setting
// offset (0.5, 0) on a new name gives (1, 1, 0.5, 0).
void PropertySet::SetTextureOffset(const std::string& name, Vector2 offset) {
    auto [it, added] = textureST_.try_emplace(name, Vector4(1, 1, 0, 0));
    it->second.z = offset.x;
    it->second.w = offset.y;
}

void PropertySet::SetTextureScale(const std::string& name, Vector2 scale) {
    auto [it, added] = textureST_.try_emplace(name, Vector4(1, 1, 0, 0));
    it->second.x = scale.x;
    it->second.y = scale.y;
}

std::optional<Color> PropertySet::FindColor(const std::string& name) const { return Find(colors_, name); }
std::optional<float> PropertySet::FindFloat(const std::string& name) const { return Find(floats_, name); }
std::optional<Vector4> PropertySet::FindVector(const std::string& name) const { return Find(vectors_, name); }
std::optional<Vector4> PropertySet::FindTextureST(const std::string& name) const { return Find(textureST_, name); }

// Points into the map, so the result is valid only while that entry exists.
const std::shared_ptr<Texture>* PropertySet::FindTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

bool PropertySet::empty() const {
    return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty() && textureST_.empty();
}

void PropertySet::Clear() { *this = PropertySet(); }

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

// rfind(prefix, 0) == 0 means "starts with": "Unlit/Color" is unlit, while "Standard" and any
// other unlisted name count as lit.
bool Material::IsLit() const {
    return shader_.rfind("Unlit", 0) != 0 && shader_.rfind("UI/", 0) != 0 && shader_.rfind("Particles", 0) != 0 &&
           shader_.rfind("Sprites", 0) != 0;
}

Color Material::GetColor(const std::string& n) const { return props_.FindColor(n).value_or(Color::white()); }
float Material::GetFloat(const std::string& n) const { return props_.FindFloat(n).value_or(0.0f); }
Vector4 Material::GetVector(const std::string& n) const { return props_.FindVector(n).value_or(Vector4()); }
std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
    auto* t = props_.FindTexture(n);
    // Both an unset texture and one set to null come back as null; HasProperty tells them apart.
    return t ? *t : nullptr;
}
Vector2 Material::GetTextureOffset(const std::string& n) const {
    auto st = props_.FindTextureST(n).value_or(Vector4(1, 1, 0, 0));
    return {st.z, st.w};
}
Vector2 Material::GetTextureScale(const std::string& n) const {
    auto st = props_.FindTextureST(n).value_or(Vector4(1, 1, 0, 0));
    return {st.x, st.y};
}
bool Material::HasProperty(const std::string& n) const {
    return props_.FindColor(n) || props_.FindFloat(n) || props_.FindVector(n) || props_.FindTexture(n) ||
           props_.FindTextureST(n);
}

// Layers are applied in order, so the later one wins for each property it sets and leaves the
// rest. Either pointer may be null.
ResolvedSurface ResolveSurface(const Material* material, const PropertySet* overrides) {
    ResolvedSurface out;
    const PropertySet* layers[2] = {material ? &material->properties() : nullptr, overrides};
    for (const PropertySet* p : layers) {
        if (!p) continue;
        // particle and unlit shaders tint with "_TintColor" where lit ones use "_Color"
        if (auto c = p->FindColor("_TintColor")) out.color = *c;
        // Read after "_TintColor", so "_Color" wins within one layer. Across layers the order of
        // layers decides: an override's "_TintColor" beats the material's "_Color".
        if (auto c = p->FindColor("_Color")) out.color = *c;
        // The test is for a set entry, not a non-null texture, so an override set to null removes
        // the material's texture.
        if (auto* t = p->FindTexture("_MainTex")) out.texture = *t;
        if (auto st = p->FindTextureST("_MainTex")) out.textureST = *st;
    }
    // Only the shader name decides this; overrides cannot change it, and a draw without a material
    // is lit.
    out.lit = material ? material->IsLit() : true;
    return out;
}

}  // namespace eng
