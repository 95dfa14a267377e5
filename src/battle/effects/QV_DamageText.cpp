/*
 * Runs one pooled damage number from launch to switch-off. PlayRandomAnimation picks a target,
 * starts the tweens of the label and its shadow, and plays a clip that carries no movement, only
 * the two timed events that call MoveBack and RecycleAnimation. The tweens and the clip run side
 * by side and are matched only by using the same durations.
 */
#include "battle/effects/QV_DamageText.h"

#include "data/text/GetTextUtils.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void QV_DamageText::Awake() {
    RegisterMessage("MoveBack", [this](const eng::MessageArg&) { MoveBack(); });
    RegisterMessage("RecycleAnimation", [this](const eng::MessageArg&) { RecycleAnimation(); });
    if (!animations) animations = gameObject()->GetComponent<eng::Animation>();
    if (!animations) animations = gameObject()->AddComponent<eng::Animation>();
    // The clip is made once with the animationTime of this moment: by default MoveBack comes at
    // 0.6 s and the recycling at 0.95 s. A later change of animationTime alters the tweens but not
    // these events.
    if (!animations->GetState(kClip)) {
        auto clip = eng::AnimationClipData::Make(kClip, animationTime + kHoldSeconds);
        clip->AddEvent(animationTime, "MoveBack");
        clip->AddEvent(animationTime + kHoldSeconds, "RecycleAnimation");
        animations->AddClip(clip);
        animations->set_playAutomatically(false);
    }
    if (!damageTextObj && damageText) damageTextObj = damageText->gameObject();
}

void QV_DamageText::Start() {
    if (FontPro* label = damageText.get()) label->SetFontAsset(GetTextUtils::GetFontAssets());
}

int QV_DamageText::NextOffset(int min, int max) {
    seed_ = seed_ * 1664525u + 1013904223u;
    // Both ends are included, so -88 to 87 gives 176 values; max must not be below min. The low
    // eight bits are dropped because they repeat soonest in this kind of generator.
    return min + static_cast<int>((seed_ >> 8) % static_cast<uint32_t>(max - min + 1));
}

void QV_DamageText::PlayClip() {
    if (!animations) return;
    animations->Stop();
    animations->Play(kClip);
}

void QV_DamageText::Fly(FontPro& label, eng::Vector3 from, eng::Vector3 to, eng::Color color) {
    // A reused label may still have tweens from its last flight, which would work against the new
    // start position.
    eng::Tween::Cancel(label.gameObject());
    eng::Transform* t = label.transform();
    t->SetLocalPosition(from);
    t->SetLocalScale(eng::Vector3::one());
    label.SetColor(color);
    eng::Tween::LocalMove(t, to, animationTime).SetEase(eng::Ease::OutCubic);
    eng::Tween::PunchScale(t, eng::Vector3(0.35f, 0.35f, 0.0f), animationTime * 0.5f, 6.0f, 0.5f);
    // The fade waits for the flight to end and lasts as long as the hold, so by default it
    // finishes at 0.95 s, when the clip recycles the text.
    eng::Tween::Fade(static_cast<eng::Colorable*>(&label), 0.0f, kHoldSeconds).SetDelay(animationTime);
}

void QV_DamageText::PlayOnlyUpAnimation() { PlayClip(); }

void QV_DamageText::PlayRandomAnimation() {
    FontPro* label = damageText.get();
    if (label == nullptr) {
        // Without a label the clip is never started, so the text has to be switched off here to
        // become free again.
        RecycleAnimation();
        return;
    }
    const int x = NextOffset(kMinX, kMaxX);
    const int y = NextOffset(kMinY, kMaxY);
    target_ = eng::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    eng::Color color = label->color();
    // The previous flight faded the label to zero alpha, and a reused text would stay invisible
    // without this.
    color.a = 1.0f;
    if (FontPro* shadow = shadowText.get()) {
        shadow->SetText(label->text());
        shadow->SetFontSize(label->fontSize());
        const eng::Vector3 drop(kShadowOffset, -kShadowOffset, 0.0f);
        // The same shift at both ends keeps the shadow in step: for a target of (10, 100) it flies
        // from (3, -3) to (13, 97).
        Fly(*shadow, drop, target_ + drop, eng::Color(0.0f, 0.0f, 0.0f, 0.8f));
    }
    Fly(*label, eng::Vector3::zero(), target_, color);
    PlayClip();
}

void QV_DamageText::MoveBack() {
    const eng::Vector3 back(-x_range / 2, -y_range / 2, 0.0f);
    if (FontPro* label = damageText.get()) eng::Tween::LocalMove(label->transform(), back, animationTime);
    if (FontPro* shadow = shadowText.get())
        eng::Tween::LocalMove(shadow->transform(), back + eng::Vector3(kShadowOffset, -kShadowOffset, 0.0f),
                              animationTime);
}

void QV_DamageText::RecycleAnimation() { gameObject()->SetActive(false); }
