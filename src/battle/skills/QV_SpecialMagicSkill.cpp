/*
 * Runs the emblem button as a charge meter with a cast at the end. SetIcon picks the skill and the
 * full charge, SetValue adds charge and switches the rings, and OnUseSkill checks whether a cast
 * is due, then empties the meter. Cast either changes the hero directly or instantiates a skill
 * object that acts by itself from then on. AddSkillData has to fill the table before SetIcon runs,
 * otherwise every emblem falls back to the same skill. The current button is reached through the
 * static instance.
 */
#include "battle/skills/QV_SpecialMagicSkill.h"

#include <algorithm>

#include "battle/session/BattleScreens.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/combat/BuffType.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/effects/QV_SoundUtils.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "battle/skills/QV_SpecialMagicSkillBase.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/HalvoUtils.h"
#include "battle/effects/QV_StaticImage.h"

QV_SpecialMagicSkill* QV_SpecialMagicSkill::instance = nullptr;
std::map<int, float> QV_SpecialMagicSkill::SkillData;

namespace {
// Both statics outlive a battle screen, so the reset drops them together. After it the table is
// empty until AddSkillData runs again.
const bool kReset = eng::StaticReset::Add([] {
    QV_SpecialMagicSkill::instance = nullptr;
    QV_SpecialMagicSkill::SkillData.clear();
});

constexpr float kHealShare = 0.3f;
constexpr float kInvincibleActiveTime = 1;
constexpr float kInvincibleCount = 5;
constexpr float kInvincibleChance = 100;
constexpr int kKillCharge = 10;
constexpr int kFastKillCharge = 20;

// A truncation toward zero, as a float-to-int conversion does.
int Truncate(float v) { return static_cast<int>(v); }

DetectorHandler* Hero() {
    // the hub installs this as its player; without a hub there is no hero
    return BattleContext::CurrentHero();
}
}  // namespace

void QV_SpecialMagicSkill::OnDestroy() {
    // A newer button may already have put itself here in its Awake, so only the button that is
    // still registered clears the pointer.
    if (instance == this) instance = nullptr;
}

void QV_SpecialMagicSkill::AddSkillData() {
    // try_emplace leaves existing entries alone, so a charge set earlier for one of these ids
    // survives this call.
    for (int id = kFirstSkillId; id <= kLastSkillId; ++id) SkillData.try_emplace(id, 600.0f);
}

int QV_SpecialMagicSkill::KillCharge(bool restoreMagicFast, float emblemFasterFraction) {
    const float base = static_cast<float>(restoreMagicFast ? kFastKillCharge : kKillCharge);
    return Truncate(base * (1 + emblemFasterFraction));
}

// Cast handles 16004 and 16006 before it asks for a path, so an empty result there means an id
// that no skill covers.
std::string QV_SpecialMagicSkill::SkillTemplatePath(int skillId) {
    switch (skillId) {
        case 16001: return QV_SpecialMagicSkillBase::kFireBreathPath;
        case 16002: return QV_SpecialMagicSkillBase::kMapFireBallPath;
        case 16003: return QV_SpecialMagicSkillBase::kTargetFireBallPath;
        case 16005: return QV_SpecialMagicSkillBase::kAddAttackPath;
        default: return "";
    }
}

void QV_SpecialMagicSkill::SetIcon() {
    GameItemPtr emblem = HalvoUtils::GetCurrentEq(EquipSlot::Bomb);
    if (!emblem) {
        // Id 0 marks the button as having no skill, and OnUseSkill refuses to cast on it.
        _skillID = 0;
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    int id = emblem->getItemId();
    auto entry = SkillData.find(id);
    if (entry == SkillData.end()) {
        // From here on the fallback id replaces the emblem's own, so that charge, picture and cast
        // all belong to one skill.
        id = kFallbackSkillId;
        entry = SkillData.find(id);
    }
    _skillID = id;
    // a table not filled yet (start-up skipped) still gives the usual charge, not a free cast
    const float full = entry != SkillData.end() ? entry->second : kLargestCharge;
    // The end rune takes a share off the full charge: 0.2 turns 600 into 480. The start rune is
    // different, as its value is used directly as charge points, and SetValue(0) below caps it at
    // the new maximum.
    _maxValue = full * (1 - RuneHelper::GetRuneAffectValue(RuneAffectType::EmblemEnd));
    _currentValue = RuneHelper::GetRuneAffectValue(RuneAffectType::EmblemStart);
    if (id >= kFirstSkillId && id <= kLastSkillId) {
        // The picture index counts from the first skill id, so 16004 shows picture 3.
        const std::string sprite = QV_StaticImage::instance()->GetBomb(id - kFirstSkillId);
        if (icon) icon->SetSprite(sprite);
        if (icon_Black) icon_Black->SetSprite(sprite);
    }
    // the rings too: a charge left full at the end of the last battle must not look ready now
    SetValue(0);
}

void QV_SpecialMagicSkill::SetValue(int amount) {
    // Charge past the maximum is lost: 590 plus 20 stays at 600. An amount of 0 adds nothing and
    // just brings the rings and fills up to date.
    _currentValue = std::min(_currentValue + static_cast<float>(amount), _maxValue);
    const bool ready = _currentValue >= _maxValue;
    ShowImage(ringOK, ready);
    ShowImage(ringOK_drag, ready);
    ShowImage(ringCD, !ready);
    ShowImage(ringCD_drag, !ready);
    UpdateIcon();
}

void QV_SpecialMagicSkill::UpdateIcon() {
    // A maximum of zero counts as full, which avoids the division and agrees with the ready test
    // in SetValue.
    const float fill = _maxValue > 0 ? _currentValue / _maxValue : 1.0f;
    if (icon) icon->SetFillAmount(fill);
    if (ringCD) ringCD->SetFillAmount(fill);
    if (ringCD_drag) ringCD_drag->SetFillAmount(fill);
}

void QV_SpecialMagicSkill::OnUseSkill() {
    // the trigger area can still be touched while the button is hidden for want of an emblem
    if (_skillID == 0) return;
    if (BattleScreens::Get().IsDragging(msButton)) return;
    // Cast uses the hero without testing it, so this check must stay ahead of the call.
    DetectorHandler* hero = Hero();
    if (hero == nullptr || hero->IsDead()) return;
    if (_currentValue < _maxValue) return;
    Cast();
    // SetValue can only add, so the charge is emptied by hand first. The call after it then swaps
    // the ready rings for the charging ones.
    _currentValue = 0;
    SetValue(0);
    DisableSkillCol();
}

void QV_SpecialMagicSkill::Cast() {
    DetectorHandler* hero = Hero();
    switch (_skillID) {
        case 16004: {
            // The heal is 30 percent of maximum health, raised by the heal rune and cut to whole
            // points: 1000 health with a rune value of 0.5 gives 450.
            const float share = hero->MaxHp() * kHealShare * (1 + RuneHelper::GetRuneAffectValue(RuneAffectType::Heal));
            hero->RegenHp(static_cast<float>(Truncate(share)), true);
            break;
        }
        case 16006:
            hero->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, kInvincibleActiveTime, kInvincibleCount,
                                                           kInvincibleChance, 0);
            hero->isBuffInvincible = true;
            break;
        default: {
            const std::string path = SkillTemplatePath(_skillID);
            if (path.empty()) {
                eng::Log::ErrorF("QV_SpecialMagicSkill: no skill for emblem {0}", _skillID);
                return;
            }
            // The templates are built in code, so they must be registered before the load. Later
            // casts pass through here again without replacing them.
            QV_SpecialMagicSkillBase::RegisterTemplates();
            eng::Resources::LoadTemplate(path).Instantiate();
            break;
        }
    }
}

void QV_SpecialMagicSkill::DisableSkillCol() {
    if (!SkillCol) return;
    // Tweens on the glow are cancelled first, so none keeps running on the hidden object.
    eng::Tween::Cancel(SkillCol->gameObject());
    SkillCol->gameObject()->SetActive(false);
}

void QV_SpecialMagicSkill::ClickMagicSkill() { QV_SoundUtils::PlayClick(); }

void QV_SpecialMagicSkill::ShowImage(const eng::Handle<eng::Image>& image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

QV_SpecialMagicSkill* QV_SpecialMagicSkill::Build(eng::Transform* parent) {
    eng::GameObject* root = eng::GameObject::Create("QV_SpecialMagicSkill", parent);
    auto* rootRect = root->UseTransform<eng::RectTransform>();
    // Both anchors sit in the bottom right corner, so the offset moves the button 160 to the left
    // and 260 up from there.
    rootRect->SetAnchors({1, 0}, {1, 0});
    rootRect->SetAnchoredPosition({-160, 260});
    rootRect->SetSizeDelta({140, 140});
    auto image = [root](const char* name, float size, eng::Color colour, bool filled) {
        eng::GameObject* go = eng::GameObject::Create(name, root->transform());
        auto* rect = go->UseTransform<eng::RectTransform>();
        rect->SetSizeDelta({size, size});
        auto* img = go->AddComponent<eng::Image>();
        img->SetColor(colour);
        // Only images made as filled show the amount UpdateIcon sets. The ready rings and the dark
        // icon are plain, as they are never partly filled.
        if (filled) {
            img->SetType(eng::ImageType::Filled);
            img->SetFillMethod(eng::FillMethod::Radial360);
        }
        return img;
    };
    // no emblem art: plain tinted discs stand in for the rings, the glow and the icons
    eng::Image* glow = image("SkillCol", 160, eng::Color(1, 0.85f, 0.3f, 0.6f), false);
    eng::Image* ringCD = image("ringCD", 140, eng::Color(0.4f, 0.6f, 1, 1), true);
    eng::Image* ringOK = image("ringOK", 140, eng::Color(1, 0.8f, 0.2f, 1), false);
    eng::Image* ringCDDrag = image("ringCD_drag", 150, eng::Color(0.4f, 0.6f, 1, 0.5f), true);
    eng::Image* ringOKDrag = image("ringOK_drag", 150, eng::Color(1, 0.8f, 0.2f, 0.5f), false);
    eng::Image* dark = image("icon_Black", 110, eng::Color(0.2f, 0.2f, 0.2f, 1), false);
    // Siblings created later are drawn on top, so the lit icon comes last and covers its dark copy
    // as it fills.
    eng::Image* lit = image("icon", 110, eng::Color(1, 1, 1, 1), true);
    auto* button = root->AddComponent<QV_SpecialMagicSkill>();
    button->SkillCol = glow;
    button->ringCD = ringCD;
    button->ringOK = ringOK;
    button->ringCD_drag = ringCDDrag;
    button->ringOK_drag = ringOKDrag;
    button->icon_Black = dark;
    button->icon = lit;
    // OnUseSkill asks about this handle to hold back a cast while the button is being dragged.
    button->msButton = BattleScreens::Get().AddDragHandle(*root);
    glow->gameObject()->SetActive(false);
    return button;
}
