/*
 * Builds the popup in code as a registered template, fills it, runs its timed loading display and
 * brings the copy-hero into the battle. Enabling the popup starts a chain of tweens that ends by
 * swapping the loading box for Go, while Setup, called separately, draws the hero, the skills and
 * the name. What Setup draws is kept in static members, so it outlasts the popup and stays
 * readable through the WeaponSeams callback. Pressing Go sets closing_, and from then on the popup
 * no longer counts as live although its object exists a little longer.
 */
#include "screens/modes/QV_InvasionPopup.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/WeaponSeams.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/content/StaticPlayerIconData.h"
#include "data/profile/SimNames.h"
#include "data/rules/QV_Formula.h"
#include "data/text/GameLanguageManager.h"
#include "platform/tween/Tween.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

using popup_layout::Place;

const eng::Color kPanel(0.16f, 0.13f, 0.2f, 0.97f);
const eng::Color kWarningRed(1.0f, 0.32f, 0.28f, 1);
const eng::Color kGold(1.0f, 0.84f, 0.35f, 1);

FontPro* Caption(eng::Transform* parent, const char* name, eng::Vector2 at, eng::Vector2 size, float fontSize,
                 int textId, eng::Color color = eng::Color::white()) {
    FontPro* label = popup_layout::CentredLabel(parent, name, at, size, fontSize, color);
    label->SetText(GameLanguageManager::GetStringById(textId));
    return label;
}

// A stat's cell: its caption over its value.
eng::Handle<FontPro> StatCell(eng::Transform* box, const char* name, float x, int captionId) {
    eng::RectTransform* cell = Place(name, box, {0.5f, 0.5f}, {x, 70}, {130, 84});
    popup_layout::AddImage(cell, eng::Color(1, 1, 1, 0.08f));
    Caption(cell, "Caption", {0, 18}, {124, 34}, 22, captionId, kGold);
    return popup_layout::CentredLabel(cell, "Value", {0, -18}, {124, 36}, 28);
}

// The list must not be empty, as index 0 would then be read from nothing; both callers test for
// that first. The result refers into the list, so the list has to outlive it.
template <class Element>
const Element& Pick(const std::vector<Element>& list) {
    return list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

// Half the draws join one word from each of the two word tables, the other half take a ready name
// from the list. An empty list goes to the word tables every time, which keeps Pick from being
// handed nothing.
std::string RandomName() {
    const std::vector<std::string>& fakes = StaticPlayerIconData::FakeName();
    if (eng::Random::Range(0, 2) == 0 || fakes.empty()) {
        const int first = eng::Random::Range(0, static_cast<int>(std::size(kSimNameOneWords)));
        const int second = eng::Random::Range(0, static_cast<int>(std::size(kSimNameTwoWords)));
        return std::string(kSimNameOneWords[first]) + " " + kSimNameTwoWords[second];
    }
    return Pick(fakes);
}

}  // namespace

void QV_InvasionPopup::RegisterTemplate() {
    // Makes repeated calls harmless: instance() calls this each time it is about to make a popup.
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->set_playAutomatically(true);
        auto open = eng::AnimationClipData::Make("PopupItem_On", 0.25f);
        anim->AddClip(open);
        anim->set_clip(open);
        // Only added, not set as the default clip: the opening clip plays by itself, this one when
        // OnClickGo asks for it by name.
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, 0.25f));
        auto* popup = root.AddComponent<QV_InvasionPopup>();
        popup->animation = anim;
        eng::Transform* top = root.transform();
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.65f));
        // 680 x 640 layout units: inside the landscape layout and the upright one
        eng::RectTransform* box = Place("Box", top, {0.5f, 0.5f}, {0, 0}, {680, 640});
        popup_layout::KeepInside(box);
        popup_layout::AddImage(box, kPanel);

        popup->warningObj = Caption(box, "Warning", {0, 282}, {640, 52}, 40, kWarningText, kWarningRed)->gameObject();
        popup->detailObj = Caption(box, "Detail", {0, 238}, {640, 36}, 22, kDetailText)->gameObject();

        eng::RectTransform* portrait = Place("MainIcon", box, {0.5f, 0.5f}, {-230, 110}, {170, 170});
        popup->mainIcon = popup_layout::AddImage(portrait, eng::Color::white());
        popup->mainIcon2 = popup_layout::AddImage(Place("MainIcon2", box, {0.5f, 0.5f}, {-100, 172}, {48, 48}),
                                                  eng::Color::white());
        auto* name = Place("Name", box, {0.5f, 0.5f}, {125, 172}, {380, 44})->gameObject()->AddComponent<FontUI>();
        name->SetFontSize(28);
        name->SetColor(eng::Color::white());
        name->SetAlignment(eng::TextAnchor::MiddleLeft);
        name->SetRaycastTarget(false);
        popup->font_Name = name;
        Caption(box, "RankCaption", {-60, 132}, {110, 34}, 22, kRankText, kGold);
        popup->rank = popup_layout::CentredLabel(box, "Rank", {20, 132}, {70, 34}, 26);
        popup->upRank = popup_layout::CentredLabel(box, "UpRank", {100, 132}, {80, 34}, 22,
                                                   eng::Color(0.45f, 1.0f, 0.5f, 1));

        popup->font_Hp = StatCell(box, "Hp", -20, kHpText);
        popup->font_Atk = StatCell(box, "Atk", 120, kAtkText);
        popup->font_Shoot = StatCell(box, "Shoot", 260, kShootText);

        eng::RectTransform* skills = Place("MySkills", box, {0.5f, 0.5f}, {0, -70}, {640, 90});
        for (int i = 0; i < kSkillBoxes; ++i) {
            // Cells are 76 apart and 66 wide, leaving gaps of 10. The centres run from -266 for
            // box 0 to -266 + 7 * 76 = 266 for box 7, so the row is centred in its 640 units.
            eng::RectTransform* cell = Place("SkillBox" + std::to_string(i), skills, {0.5f, 0.5f},
                                             {-266.0f + 76.0f * static_cast<float>(i), 0}, {66, 66});
            auto* skillBox = cell->gameObject()->AddComponent<QV_SkillBox>();
            skillBox->TheImage = popup_layout::AddImage(cell, eng::Color::white());
            popup->mySkills.push_back(skillBox);
        }

        eng::RectTransform* loading = Place("Loading", box, {0.5f, 0.5f}, {0, -230}, {320, 76});
        popup_layout::AddImage(loading, eng::Color(0.35f, 0.35f, 0.42f, 1));
        Caption(loading, "Caption", {-60, 0}, {180, 60}, 26, kLoadingText);
        popup->loadingPercent = popup_layout::CentredLabel(loading, "Percent", {90, 0}, {120, 60}, 28, kGold);
        popup->loadingButton = loading->gameObject();

        // Go has the same place and size as the loading box, so only one of the two may be active
        // at a time. It starts hidden, and the end of the loading chain swaps them.
        eng::RectTransform* go = Place("Go", box, {0.5f, 0.5f}, {0, -230}, {320, 76});
        eng::Button* goButton = popup_layout::AddButton(go, eng::Color(0.25f, 0.62f, 0.3f, 1));
        Caption(go, "Caption", {0, 0}, {300, 60}, 34, kGoText);
        popup->GoButton = go->gameObject();
        go->gameObject()->SetActive(false);
        // The listener holds a handle and tests it, rather than keeping a bare pointer to a popup
        // that may be gone.
        eng::Handle<QV_InvasionPopup> self = popup;
        goButton->onClick.AddListener([self] {
            if (self) self->OnClickGo();
        });
    });
}

QV_InvasionPopup* QV_InvasionPopup::instance() {
    if (QV_InvasionPopup* live = Live()) return live;
    // a popup on its way out after Go gives way to a new one
    RegisterTemplate();
    // Taken by reference, so the assignment below records the new popup as the current one and
    // later calls find it.
    auto& current = on_demand::Current<QV_InvasionPopup>();
    current = eng::Resources::LoadTemplate(kTemplatePath).Instantiate()->GetComponent<QV_InvasionPopup>();
    return current.get();
}

// A popup that is closing counts as absent, so one still playing its closing clip is not handed
// out again.
QV_InvasionPopup* QV_InvasionPopup::Live() {
    QV_InvasionPopup* live = on_demand::Live<QV_InvasionPopup>();
    return live && !live->closing_ ? live : nullptr;
}

// The division drops the remainder before the clamp: stage 1 gives 3 / 4 = 0, raised to 1; stage 6
// gives 8 / 4 = 2; stage 30 gives 32 / 4 = 8, and later stages stay at 8.
int QV_InvasionPopup::TargetSkillCount(int stage) { return std::clamp((stage + 2) / 4, 1, 8); }

// The count per skill starts with the hero's defaults, so a default uses up levels of the same
// skill in the draw. With one default and a target of 5, the list holds 2 entries before the draw
// and takes three successful draws more.
std::vector<MainSkillType> QV_InvasionPopup::DrawSkills(int heroId, int target) const {
    std::vector<MainSkillType> skills;
    std::map<MainSkillType, int> count;
    for (int id : QV_Formula::Hero_DefaultSkillId(heroId)) {
        skills.push_back(static_cast<MainSkillType>(id));
        ++count[static_cast<MainSkillType>(id)];
    }
    // shown with every invader, and not counted against its max level
    skills.push_back(MainSkillType::DiagonalArrows);
    const BattleSkillPool& pool = StaticBattleSkill::Pool();
    // Reads count by reference, so each call sees the draws made so far. The test must stay "below
    // max level": a skill with max level 2 can be drawn at counts 0 and 1, and no more at 2.
    auto drawable = [&](MainSkillType skill) {
        const BattleSkill* entry = pool.find(static_cast<int>(skill));
        return entry ? count[skill] < entry->maxLevel : count[skill] == 0;
    };
    if (CanRandSkill.empty()) return skills;
    // The test comes after the body, so one pick is made even when the defaults and the arrows
    // already reach the target; the list can therefore end longer than target.
    do {
        const MainSkillType skill = Pick(CanRandSkill);
        // A pick that is used up adds nothing, and the loop picks again while the list is still
        // short.
        if (drawable(skill)) {
            skills.push_back(skill);
            ++count[skill];
        }
        // a pool whose every skill is used up would otherwise keep the popup drawing for ever
        if (std::none_of(CanRandSkill.begin(), CanRandSkill.end(), drawable)) {
            // Running out on the very draw that fills the target is no shortage, so the warning is
            // kept for a list that is really short.
            if (static_cast<int>(skills.size()) < target)
                eng::Log::WarningF("the invader's skills ran out at {0} of {1}", skills.size(), target);
            break;
        }
    } while (static_cast<int>(skills.size()) < target);
    return skills;
}

void QV_InvasionPopup::Setup() {
    copyManRandSkillList.clear();
    copyManId = eng::Random::Range(0, kLastCopyMan + 1);
    // The draw gives 0 to 10, and 9 is turned into 10, so 10 comes up with two chances in eleven
    // and each other id with one.
    if (copyManId == kSkippedCopyMan) copyManId = kLastCopyMan;
    const std::string portrait = QV_StaticImage::instance()->GetHeros(copyManId);
    if (mainIcon) mainIcon->SetSprite(portrait);
    if (mainIcon2) mainIcon2->SetSprite(portrait);

    // The drawn id is an offset from the first hero: copyManId 3 means hero 15004. The portrait
    // above uses the bare offset instead.
    copyManRandSkillList = DrawSkills(kFirstHero + copyManId, TargetSkillCount(BattleManager::missionSessionId));
    // the copy-hero's volleys read the draw from now on
    WeaponSeams::copyManSkills = [] { return copyManRandSkillList; };

    // Starts from 0 so that a repeated Setup does not add to the last count. The loop runs over
    // the boxes and not the skills: a ninth skill stays in the list but is neither shown nor
    // counted here.
    currentSwordWind = 0;
    for (std::size_t i = 0; i < mySkills.size(); ++i) {
        QV_SkillBox* skillBox = mySkills[i].get();
        if (!skillBox) continue;
        const bool shown = i < copyManRandSkillList.size();
        skillBox->gameObject()->SetActive(shown);
        if (!shown) continue;
        const MainSkillType skill = copyManRandSkillList[i];
        if (skillBox->TheImage) skillBox->TheImage->SetSprite(InterfaceManager::GetSkillSprite(static_cast<int>(skill)));
        if (skill == MainSkillType::SwordWind) ++currentSwordWind;
    }

    if (font_Hp) font_Hp->SetText(std::to_string(copyManHp));
    if (font_Atk) font_Atk->SetText(std::to_string(copyManAtk));
    if (font_Shoot) font_Shoot->SetText(std::to_string(copyManShoot));
    if (font_Name) font_Name->SetText(RandomName());
    // Resumes tweens in general, not just this popup's. The loading display is made of tweens and
    // would stand still while they are paused.
    eng::Tween::ResumeAll();
}

std::string QV_InvasionPopup::LoadingLabel(float percent) {
    char text[16];
    // Pads with zeros to four characters with one decimal: 5 becomes "05.0%" and 99.9 becomes
    // "99.9%".
    std::snprintf(text, sizeof text, "%04.1f%%", static_cast<double>(percent));
    return text;
}

void QV_InvasionPopup::ShowPercent(float value) {
    if (loadingPercent) loadingPercent->SetText(LoadingLabel(value));
}

void QV_InvasionPopup::OnEnable() { StartLoading(); }

void QV_InvasionPopup::StartLoading() {
    // The upper bound of an integer range is left out, so the rank is 1 to 49 and the rise below 1
    // to 19.
    if (rank) rank->SetText(std::to_string(eng::Random::Range(1, 50)));
    if (upRank) upRank->SetText("+" + std::to_string(eng::Random::Range(1, 20)));
    if (loadingButton) loadingButton->SetActive(true);
    if (GoButton) GoButton->SetActive(false);
    // the bar waits at nothing, never at what an earlier showing left
    ShowPercent(0);
    // All random values are drawn here, before the chain starts, so the nested callbacks can copy
    // them and the second stretch begins exactly where the first ended.
    const float p1 = static_cast<float>(eng::Random::Range(30, 40));
    const float p2 = static_cast<float>(eng::Random::Range(70, 80));
    const float t1 = eng::Random::Range(kStretchMin, kStretchMax);
    const float t2 = eng::Random::Range(kStretchMin, kStretchMax);
    const float t3 = eng::Random::Range(kStretchMin, kStretchMax);
    const float d2 = eng::Random::Range(kPauseMin, kPauseMax);
    const float d3 = eng::Random::Range(kPauseMin, kPauseMax);
    const float d4 = eng::Random::Range(kPauseMin, kPauseMax);
    // The callbacks run long after this function has returned, so they reach the popup through
    // this handle and stop when it is empty.
    eng::Handle<QV_InvasionPopup> self = this;
    // every stretch and pause belongs to the popup: they end with it
    auto stretch = [self](float from, float to, float seconds, std::function<void()> then) {
        if (!self) return;
        // the label shows where each stretch starts: the third one jumps back to 75
        self->ShowPercent(from);
        eng::Tween::Value(from, to, seconds, [self](float v) {
            if (self) self->ShowPercent(v);
        })
            .SetLink(self->gameObject())
            .OnComplete(std::move(then));
    };
    // Each step starts the next from its own completion, which keeps them in order. With p1 35 and
    // p2 72 the label waits 2 s at 0, runs to 35, pauses, runs to 72, pauses, jumps to 75, runs to
    // 99.9 and pauses once more before Go appears. The whole takes from about 2.6 s (2 + 3 * 0.1 +
    // 3 * 0.1) to 6.5 s (2 + 3 * 1 + 3 * 0.5).
    eng::Tween::DelayedCall(gameObject(), kLoadingStart, [=] {
        stretch(0, p1, t1, [=] {
            if (!self) return;
            eng::Tween::DelayedCall(self->gameObject(), d2, [=] {
                stretch(p1, p2, t2, [=] {
                    if (!self) return;
                    eng::Tween::DelayedCall(self->gameObject(), d3, [=] {
                        stretch(kThirdFrom, kThirdTo, t3, [=] {
                            if (!self) return;
                            eng::Tween::DelayedCall(self->gameObject(), d4, [self] {
                                if (!self) return;
                                if (self->loadingButton) self->loadingButton->SetActive(false);
                                if (self->GoButton) self->GoButton->SetActive(true);
                            });
                        });
                    });
                });
            });
        });
    });
}

void QV_InvasionPopup::OnClickGo() {
    // A second press during the closing clip must not open the door again or restart the clip.
    if (closing_) return;
    closing_ = true;
    if (animation) animation->Play(kCloseClip);
    // The delay of 0.6 s outlasts the closing clip of 0.25 s, so the clip can finish. The door
    // does not wait for it and is opened in this same call.
    eng::Object::Destroy(gameObject(), kDestroyDelay);
    if (BattleBase::instance)
        BattleBase::instance->OpenDoor();
    else
        eng::Log::Warning("the invasion's Go found no battle whose door it could open");
}

DetectorHandler* QV_InvasionPopup::EnterCopyHero() {
    BattleManager* hub = BattleManager::instance;
    auto* spawner = eng::World::Get().FindObjectOfType<BattleEnemySpawningHandler>();
    if (!hub || !spawner) {
        eng::Log::Warning("the copy-hero has no battle to enter");
        return nullptr;
    }
    // Takes the first spawning point whose handle is still live; it stays null when there is none.
    eng::Transform* point = nullptr;
    for (const auto& at : spawner->spawningPoints)
        if (at) {
            point = at.get();
            break;
        }
    DetectorHandler* copyHero =
        spawner->CreateEnemy(enemy_templates::kCopyHeroId, point,
                             point ? point->GetComponent<BattleEnemySpawningPoint>() : nullptr, true,
                             hub->player.get(), true, hub->enemys);
    if (!copyHero) return nullptr;
    // The target is set only when the unit has an AI and the battle has a player; otherwise the
    // unit is returned as created.
    if (auto* ai = copyHero->GetComponent<EnemyAIController>(); ai && hub->player) ai->Set_target(hub->player.get());
    return copyHero;
}

// Destruction comes 0.6 s after Go, when a newer popup may already be the current one, so Forget
// is told which popup is leaving.
void QV_InvasionPopup::OnDestroy() { on_demand::Forget(this); }
