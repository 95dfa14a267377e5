/*
 * Fills the build list with one card per model and turns each pull on a card into a model standing
 * on the ground. QV_BuildManager makes the cards in Start and publishes itself through `instance`,
 * by which a card reaches the scroll rect, the drag parent and the templates. OnBeginDrag decides
 * once per drag who owns it, and OnDrag and OnEndDrag obey that choice through isDragCard. While a
 * card is pulled, its distance from the slot picks PlaceCopy or DropCopy, and _tempModel holds the
 * copy belonging to the current drag.
 */
#include "screens/modes/QV_BuildManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/StaticReset.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

QV_BuildManager* QV_BuildManager::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_BuildManager::instance = nullptr; });
}  // namespace

// --- a card

float QV_BuildModelUI::CardScale(float distance) {
    // beyond the place distance the card stays at nothing rather than turning over
    return std::max(0.0f, (kPlaceDistance - distance) / kPlaceDistance);
}

// The height of the hit is dropped, so y is 0 even on raised ground. A hit at (3.7, 0.4, -2.6)
// gives (3, 0, -2), and anything between -1 and 1 on an axis lands on 0.
eng::Vector3 QV_BuildModelUI::Snap(eng::Vector3 groundHit) { return {std::trunc(groundHit.x), 0.0f, std::trunc(groundHit.z)}; }

// The signs are ignored, so a pull down counts like a pull up: (10, -30) pulls the card. A tie, as
// (20, 20), scrolls the list.
bool QV_BuildModelUI::PullsCard(eng::Vector2 delta) { return std::abs(delta.y) > std::abs(delta.x); }

void QV_BuildModelUI::OnPointerDown(const eng::PointerEventData&) {
    eng::Tween::Scale(transform(), kPressedScale, kPressSeconds);
}

void QV_BuildModelUI::OnPointerUp(const eng::PointerEventData&) {
    isSelected = !isSelected;
    eng::Tween::Scale(transform(), 1.0f, kPressSeconds);
}

void QV_BuildModelUI::OnBeginDrag(const eng::PointerEventData& eventData) {
    isDragCard = PullsCard(eventData.delta);
    if (isDragCard) return;
    // The card receives the drag events itself, so the scroll rect must be handed the begin, the
    // moves and the end of a sideways drag, in that order.
    if (QV_BuildManager* list = QV_BuildManager::instance; list && list->scollRect) list->scollRect->OnBeginDrag(eventData);
}

void QV_BuildModelUI::OnDrag(const eng::PointerEventData& eventData) {
    QV_BuildManager* list = QV_BuildManager::instance;
    if (!isDragCard) {
        if (list && list->scollRect) list->scollRect->OnDrag(eventData);
        return;
    }
    eng::CanvasGroup* body = mainCanv.get();
    if (!body) return;
    eng::Transform* bodyTransform = body->transform();
    // Only the body leaves the list, and only on the first move; the card's own transform stays
    // behind as the slot that the distance is measured from.
    if (list && list->dragTempParent && bodyTransform->parent() != list->dragTempParent.get())
        bodyTransform->SetParent(list->dragTempParent.get(), true);
    bodyTransform->SetPosition({eventData.position.x, eventData.position.y, 0.0f});
    body->SetAlpha(kDraggedAlpha);
    // screen-space interfaces: the card's world position is its slot's screen point
    const eng::Vector3 slot = transform()->position();
    const float distance = eng::Vector2::Distance({slot.x, slot.y}, eventData.position);
    const float scale = CardScale(distance);
    bodyTransform->SetLocalScale({scale, scale, scale});
    // The alpha of 0 replaces the half alpha set above on the same event, and the next event
    // inside the distance brings it back. At 175 units the scale is 0.5, at 350 it is 0 and the
    // copy takes over.
    if (distance >= kPlaceDistance) {
        body->SetAlpha(0.0f);
        PlaceCopy(eventData.position);
    } else {
        // pulling the card back takes the copy away
        DropCopy();
    }
}

void QV_BuildModelUI::OnEndDrag(const eng::PointerEventData& eventData) {
    if (!isDragCard) {
        if (QV_BuildManager* list = QV_BuildManager::instance; list && list->scollRect) list->scollRect->OnEndDrag(eventData);
        return;
    }
    // The body goes back under its card with its local values reset, which undoes the position,
    // scale and alpha that OnDrag left, however far the pull went.
    if (eng::CanvasGroup* body = mainCanv.get()) {
        eng::Transform* bodyTransform = body->transform();
        bodyTransform->SetParent(transform(), false);
        bodyTransform->SetLocalPosition({0, 0, 0});
        bodyTransform->SetLocalScale({1, 1, 1});
        body->SetAlpha(1.0f);
    }
    // the placed copy stays on the ground
    _tempModel = nullptr;
    isDragCard = false;
}

void QV_BuildModelUI::PlaceCopy(eng::Vector2 pointer) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
    // the copy comes at the first point of ground under the finger, never where no ground was
    // hit (it would stand at the map's origin), and stays at the last one while the finger is off
    // the ground
    if (!eng::Physics::Raycast(ray, hit, eng::Mathf::Infinity, kGroundMask)) return;
    // A copy is made once per drag; later events only move it. When the making fails, _tempModel
    // stays empty and the next event past the distance tries again.
    if (!_tempModel) {
        QV_BuildManager* list = QV_BuildManager::instance;
        QV_BuildModel* set = list ? list->qv_BuildModel.get() : nullptr;
        // modelCopies is filled separately from models, so a card's index may have no template
        // here.
        if (!set || modelId < 0 || modelId >= static_cast<int>(set->modelCopies.size()) || !set->modelCopies[modelId]) {
            eng::Log::ErrorF("Build mode has no model {0} to place", modelId);
            return;
        }
        _tempModel = set->modelCopies[modelId].Instantiate(Snap(hit.point), eng::Quaternion::identity())->transform();
    }
    _tempModel->SetPosition(Snap(hit.point));
}

void QV_BuildModelUI::DropCopy() {
    if (!_tempModel) return;
    eng::Object::Destroy(_tempModel->gameObject());
    _tempModel = nullptr;
}

// --- the list

void QV_BuildManager::Awake() { instance = this; }

void QV_BuildManager::OnDestroy() {
    // A manager that has since taken over `instance` in its own Awake must not be cleared by the
    // older one going away.
    if (instance == this) instance = nullptr;
}

void QV_BuildManager::Start() { InitModel(); }

void QV_BuildManager::InitModel() {
    QV_BuildModel* set = qv_BuildModel.get();
    if (!set || !modelUIPrefab) {
        eng::Log::Error("Build mode's card list has no models or no card to make them from");
        return;
    }
    for (int i = 0; i < static_cast<int>(set->models.size()); ++i) {
        const QV_BuildModelData* model = set->models[i].get();
        // An empty entry gets no card but keeps its index: with the second of three models empty,
        // the cards carry modelId 0 and 2 while standing at 0 and 1 in `cards`. Use modelId, not
        // the place in `cards`, to find a template.
        if (!model) continue;
        eng::GameObject* made = modelUIPrefab.Instantiate(modelUIParent.get());
        auto* card = made->GetComponent<QV_BuildModelUI>();
        if (!card) {
            eng::Log::Error("Build mode's card template has no card on it");
            // Each card comes from the same prefab, so one without the component ends the whole
            // list instead of failing again for every model.
            eng::Object::Destroy(made);
            return;
        }
        card->modelId = i;
        if (card->showIcon) card->showIcon->SetSprite(model->showSprite);
        if (card->showName) card->showName->SetText(model->modelName);
        made->transform()->SetLocalScale({1, 1, 1});
        made->SetActive(true);
        cards.emplace_back(card);
    }
}
