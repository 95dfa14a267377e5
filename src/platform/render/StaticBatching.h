#pragma once
// Static batching: the meshes of parts that never move, change or switch off (a room's floor,
// walls and props) joined into one mesh per look, so that the frame draws a handful of meshes
// instead of hundreds. A part's material colour goes into its vertices' colours; parts join when
// they share texture, texture placement, lighting, see-through-ness and shadows. The parts keep
// their objects and colliders; only their renderers stop drawing.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class GameObject;
class Transform;

// Joins the plain mesh parts under each of `branches` (a part has only a mesh filter, a mesh
// renderer of one material without overrides, and colliders) into new objects under `root`'s
// child "StaticBatches".
// Returns the number of parts joined.
int CombineStaticMeshes(GameObject& root, const std::vector<Transform*>& branches);

// Joins the named branches of its object on its first frame, once everything built with the
// object stands (a template instantiated, its looks dressed).
class StaticBatchRoot final : public Behaviour {
public:
    std::vector<std::string> branches;  // paths from this object
    int joined() const { return joined_; }

protected:
    void Start() override;

private:
    int joined_ = 0;
};

}  // namespace eng
