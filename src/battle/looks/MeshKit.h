#pragma once
// The kit our character, weapon and prop models are built from in code: flat-shaded low-poly
// boxes, tapered cylinders (cones at a tip of zero) and balls, each piece coloured and tied to
// one bone, gathered into one mesh so a whole body is a single draw.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace eng {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace eng

namespace looks {

class MeshKit {
public:
    // Pieces added from now on follow bone `index` and take `color`.
    MeshKit& Bone(int index);
    MeshKit& Paint(eng::Color color);
    // A box centred at `center`, turned by `euler` degrees.
    MeshKit& Box(eng::Vector3 center, eng::Vector3 size, eng::Vector3 euler = {});
    // A tapered cylinder from `base` up its own y axis (turned by `euler`) for `height`, with
    // `sides` faces round; a top radius of 0 makes a cone. `flatten` squeezes it along z.
    MeshKit& Taper(eng::Vector3 base, float bottomRadius, float topRadius, float height, eng::Vector3 euler = {},
                   int sides = 6, float flatten = 1.0f);
    // A ball of the three radii, faceted.
    MeshKit& Ball(eng::Vector3 center, eng::Vector3 radii, int sides = 7, int rings = 4);

    bool empty() const { return mesh_->triangles.empty(); }
    int bone() const { return bone_; }
    // The mesh made so far, named; the kit starts over empty.
    std::shared_ptr<eng::Mesh> Finish(const std::string& name);

private:
    void Triangle(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, eng::Vector3 outward);
    std::shared_ptr<eng::Mesh> mesh_ = std::make_shared<eng::Mesh>();
    int bone_ = 0;
    eng::Color color_ = eng::Color::white();
};

// A body of `mesh` (made with bone indices into `bones`) drawn by a SkinnedMeshRenderer on a new
// child `name` of `parent`; the bind poses are taken from the bones as they stand now.
eng::SkinnedMeshRenderer* AttachSkinned(eng::Transform* parent, const std::string& name,
                                        std::shared_ptr<eng::Mesh> mesh, const std::vector<eng::Transform*>& bones);
// A stiff model (a weapon, a cart): one mesh on a new child drawn by a MeshRenderer.
eng::GameObject* AttachModel(eng::Transform* parent, const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                             eng::Vector3 local = {}, eng::Vector3 euler = {});

// Colour helpers of the looks: a shade darker or lighter, and 0xRRGGBB.
eng::Color Shade(eng::Color c, float factor);
eng::Color Rgb(unsigned rgb);

}  // namespace looks
