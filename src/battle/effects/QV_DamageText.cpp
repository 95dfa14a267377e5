#include "battle/effects/QV_DamageText.h"

#include "platform/tween/Tween.h"

int QV_DamageText::NextOffset(int min, int max) {
    seed_ = seed_ * 1664525u + 1013904223u;
    return min + static_cast<int>((seed_ >> 8) % static_cast<uint32_t>(max - min));
}

void QV_DamageText::Fly(FontPro& label, eng::Vector3 from, eng::Vector3 to, eng::Color color) {
    eng::Tween::Cancel(label.gameObject());
    eng::Transform* t = label.transform();
    t->SetLocalPosition(from);
    t->SetLocalScale(eng::Vector3::one());
    label.SetColor(color);
    eng::Tween::LocalMove(t, to, animationTime).SetEase(eng::Ease::OutCubic);
    eng::Tween::PunchScale(t, eng::Vector3(0.35f, 0.35f, 0.0f), animationTime * 0.5f, 6.0f, 0.5f);
    eng::Tween::Fade(static_cast<eng::Colorable*>(&label), 0.0f, kHoldSeconds).SetDelay(animationTime);
}

void QV_DamageText::PlayRandomAnimation() {
    eng::Tween::Cancel(gameObject());
    FontPro* label = damageText.get();
    if (label == nullptr) {
        DisableMe();
        return;
    }
    const eng::Vector3 to(static_cast<float>(NextOffset(-88, 88)), static_cast<float>(NextOffset(88, 128)), 0.0f);
    eng::Color color = label->color();
    color.a = 1.0f;
    if (FontPro* shadow = shadowText.get()) {
        shadow->SetText(label->text());
        shadow->SetFontSize(label->fontSize());
        const eng::Vector3 drop(kShadowOffset, -kShadowOffset, 0.0f);
        Fly(*shadow, drop, to + drop, eng::Color(0.0f, 0.0f, 0.0f, 0.8f));
    }
    Fly(*label, eng::Vector3::zero(), to, color);
    eng::Handle<QV_DamageText> self = this;
    eng::Tween::Value(0.0f, 1.0f, animationTime + kHoldSeconds, [](float) {}).SetLink(gameObject()).OnComplete([self] {
        if (self) self->DisableMe();
    });
}

void QV_DamageText::DisableMe() { gameObject()->SetActive(false); }
