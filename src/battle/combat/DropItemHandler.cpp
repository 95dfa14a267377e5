/*
 * Dresses a dropped item in its rarity's colours and plays the opening of its label: after 0.1 s
 * the frame widens from 0 over 0.5 s, and then the icon appears. gameItem has to be set before
 * Setup or SetupForGear, since without it the first only tints two particle systems and the second
 * does nothing. The delayed steps hold handles and check them again when they run, because the
 * pickup or its parts may be gone by then.
 */
#include "battle/combat/DropItemHandler.h"

#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/RarityColor.h"

namespace {

constexpr float kFrameDelay = 0.1f;
constexpr float kFrameSeconds = 0.5f;
constexpr float kFramePadding = 20;
constexpr float kColliderGap = 0.01f;

void Tint(const eng::Handle<eng::ParticleSystem>& particles, eng::Color color) {
    if (particles) particles->main.startColor = color;
}

}  // namespace

eng::Collider* DropItemHandler::_myCollider() {
    if (!_collider) _collider = GetComponent<eng::Collider>();
    return _collider.get();
}

void DropItemHandler::Setup(int rarity) {
    const eng::Color color = RarityColor::ConvertRarityToColor(static_cast<RarityType>(rarity));
    Tint(itemIcon, color);
    Tint(lighting, color);
    // Without an item the label, the icon and isPicked stay as they were.
    if (!gameItem) return;
    // the icon shows once the frame has widened
    if (equipmentIcon) equipmentIcon->gameObject()->SetActive(false);
    if (equipmentName) equipmentName->SetText(GameLanguageManager::GetStringById(gameItem->itemId));
    eng::Handle<DropItemHandler> self = this;
    eng::Tween::DelayedCall(gameObject(), kFrameDelay, [self] {
        if (!self || !self->equipmentFrame) return;
        eng::Image* frame = self->equipmentFrame.get();
        // A widening still running from an earlier Setup would go on writing the same size, so it
        // is stopped first.
        eng::Tween::Cancel(frame->gameObject());
        // The name's width plus 20 of padding: a name 130 wide gets a frame of 150, and a missing
        // label gives 20.
        const float width = (self->equipmentName ? self->equipmentName->preferredWidth() : 0) + kFramePadding;
        eng::Handle<eng::Image> framed = frame;
        eng::Tween::Value(0.0f, width, kFrameSeconds,
                          [framed](float v) {
                              if (framed) framed->rectTransform()->SetSizeDelta({v, DropItemHandler::kFrameHeight});
                          })
            .SetEase(eng::Ease::OutQuad)
            .SetLink(frame->gameObject())
            .OnComplete([self] {
                if (self && self->equipmentIcon) self->equipmentIcon->gameObject()->SetActive(true);
            });
    });
    isPicked = false;
}

void DropItemHandler::SetupForGear() {
    if (!gameItem) return;
    if (equipmentFrame) equipmentFrame->SetColor(RarityColor::ConvertRarityToColor(gameItem->itemRarity));
    Setup_ParticleColor();
}

void DropItemHandler::Setup_ParticleColor() {
    // Slots 0 to 2 are used below, so fewer than three particle systems means none is tinted. A
    // rarity beyond the end of a colour list leaves just that system's colour unchanged.
    if (gearParticles.size() <= 2 || !gameItem) return;
    const auto k = static_cast<size_t>(RarityColor::ConvertRarityToIntZeroBase(gameItem->itemRarity));
    if (k < lineColors.size()) Tint(gearParticles[0], lineColors[k]);
    if (k < groundColors.size()) Tint(gearParticles[1], groundColors[k]);
    if (k < verticalColors.size()) Tint(gearParticles[2], verticalColors[k]);
}

void DropItemHandler::RefreshCollider() {
    eng::Collider* own = _myCollider();
    if (own == nullptr) return;
    own->set_enabled(false);
    // The delayed call captures a handle, as the collider may be destroyed during the gap.
    eng::Handle<eng::Collider> held = own;
    eng::Tween::DelayedCall(gameObject(), kColliderGap, [held] {
        if (held) held->set_enabled(true);
    });
}

void DropItemHandler::OnDestroy() { eng::Tween::Cancel(gameObject()); }
