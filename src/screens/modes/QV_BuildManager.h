#pragma once
// Build mode: a horizontal list of cards, one per placeable model. A card pulled up out of the
// list (more vertically than sideways) follows the finger and shrinks with the distance from its
// slot; 350 units away it vanishes into a copy of its model that stands on the ground under the
// finger, snapped to whole units, and stays where the drag ends. Pulling the card back closer
// takes the copy away again. Sideways drags scroll the list.
#include <vector>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "screens/modes/QV_BuildModelData.h"

// The models a card list offers. Each model stands in the list's set inactive, for its name and
// icon; a placed copy is made from the template of the same index (scene objects are not copied,
// templates are).
class QV_BuildModel final : public eng::Behaviour {
public:
    std::vector<eng::Handle<QV_BuildModelData>> models;
    std::vector<eng::Prefab> modelCopies;
};

class QV_BuildModelUI final : public eng::Behaviour,
                              public eng::IPointerDownHandler,
                              public eng::IPointerUpHandler,
                              public eng::IBeginDragHandler,
                              public eng::IDragHandler,
                              public eng::IEndDragHandler {
public:
    // The pull at which the card is gone and its model stands on the ground.
    static constexpr float kPlaceDistance = 350.0f;
    // The ground the copy stands on: physics layer 4.
    static constexpr int kGroundMask = 1 << 4;
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kDraggedAlpha = 0.5f;

    int modelId = 0;
    eng::Handle<eng::Image> showIcon;
    eng::Handle<FontPro> showName;
    // the card's visible body, moved and faded while it is pulled
    eng::Handle<eng::CanvasGroup> mainCanv;
    bool isSelected = false;  // toggled by every tap
    bool isDragCard = false;  // the drag pulls the card; otherwise it scrolls the list
    eng::RaycastHit hit;
    eng::Ray ray;
    eng::Handle<eng::Transform> _tempModel;

    // The card's size for a pull of `distance` units: whole at its slot, shrinking to nothing at
    // the place distance and staying at nothing beyond it (never mirrored).
    static float CardScale(float distance);
    // Where a model stands for a ground hit: on the ground, x and z cut toward zero.
    static eng::Vector3 Snap(eng::Vector3 groundHit);
    // A drag that starts more vertically than sideways pulls the card.
    static bool PullsCard(eng::Vector2 delta);

    void OnPointerDown(const eng::PointerEventData& eventData) override;
    void OnPointerUp(const eng::PointerEventData& eventData) override;
    void OnBeginDrag(const eng::PointerEventData& eventData) override;
    void OnDrag(const eng::PointerEventData& eventData) override;
    void OnEndDrag(const eng::PointerEventData& eventData) override;

private:
    void PlaceCopy(eng::Vector2 pointer);
    void DropCopy();
};

class QV_BuildManager final : public eng::Behaviour {
public:
    static QV_BuildManager* instance;

    eng::Handle<QV_BuildModel> qv_BuildModel;
    // the card every card is made from
    eng::Prefab modelUIPrefab;
    eng::Handle<eng::Transform> modelUIParent;
    eng::Handle<eng::ScrollRect> scollRect;
    eng::Handle<eng::Transform> dragTempParent;

    // The cards made, in the order of the models.
    std::vector<eng::Handle<QV_BuildModelUI>> cards;

    void InitModel();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
