/*
 * Runs a choice between three boxes, from drawing the offers to granting the one taken. Start
 * draws the offers and fills the boxes, Update keeps currentBox on the box nearest the hero, and a
 * weapon hit on a box arrives at ConfirmSkill, which grants the skill of currentBox and breaks the
 * boxes. Callers reach the choice through instance_, which Awake sets and OnDestroy clears.
 */
#include "battle/skills/QV_RandomGameSkill3D.h"

#include "battle/session/BattleManager.h"
#include "platform/tween/Tween.h"
#include "data/services/MyDataAnalytics.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_RandomGameSkillTemplates.h"
#include "battle/skills/QV_SkillDataFilter.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

QV_RandomGameSkill3D* QV_RandomGameSkill3D::instance() {
    if (instance_) return instance_;
    eng::GameObject* object = skill_choice_templates::Make(kTemplatePath, "3D skill choice");
    if (!object) return nullptr;
    // The built-in template already carries the component; this covers one that does not. The
    // result is read from instance_, which Awake fills, so Awake has to run before the return.
    if (!object->GetComponent<QV_RandomGameSkill3D>()) object->AddComponent<QV_RandomGameSkill3D>();
    return instance_;
}

void QV_RandomGameSkill3D::Awake() {
    if (!instance_) instance_ = this;
}

void QV_RandomGameSkill3D::OnDestroy() {
    // A second copy never owned the pointer, so its end must leave the live choice in place.
    if (instance_ == this) instance_ = nullptr;
}

void QV_RandomGameSkill3D::Start() {
    // The draw stops when the candidates run out, so 999 is only a cap: the result is the skills
    // still below their maximum level, in random order.
    skillAvailList =
        QV_SkillDataFilter::GetNewSkillById(QV_SkillDataFilter::GetCurrentProgressAvailableSkillList(), 999);
    std::array<std::vector<int>, 3> lists = QV_RandomGameSkill::DivideList(skillAvailList);
    const UserProfile* profile = SaveDataManager::GetProfile();
    // Inserting at the front turns these three into the offers; a drawn offer moves to index 1 and
    // joins the reel.
    if (profile && profile->userIntroStep <= -8) {
        lists[0].insert(lists[0].begin(), static_cast<int>(MainSkillType::MeleeBolt));
        lists[1].insert(lists[1].begin(), static_cast<int>(MainSkillType::SwordWind));
        lists[2].insert(lists[2].begin(), static_cast<int>(MainSkillType::Multishot));
    }
    skillList1 = std::move(lists[0]);
    skillList2 = std::move(lists[1]);
    skillList3 = std::move(lists[2]);
    const std::vector<int>* columns[3] = {&skillList1, &skillList2, &skillList3};
    for (int i = 0; i < 3; ++i)
        if (skillbox3D[i]) skillbox3D[i]->FillData(columns[i]->front());
    currentBox = skillbox3D[0];
}

void QV_RandomGameSkill3D::Update() {
    BattleManager* hub = BattleManager::instance;
    if (!hub || !hub->player) return;
    const eng::Vector3 hero = hub->player->transform()->position();
    auto distance = [&](const QV_SkillBox3D& box) { return (box.transform()->position() - hero).magnitude(); };
    for (const auto& box : skillbox3D) {
        if (!box) continue;
        // Only a strictly nearer box replaces the current one, so a tie changes nothing.
        if (!currentBox || distance(*box) < distance(*currentBox)) currentBox = box;
    }
}

void QV_RandomGameSkill3D::ConfirmSkill(int /*skillId*/) {
    // the box nearest the hero is taken, whichever was hit; once it has broken nothing is left
    if (!currentBox || !currentBox->unbroken()) return;
    const int taken = currentBox->mySkillId;
    HalvoUtils::ShowGetSkillTop(taken);
    BattleSkillManager::AddSkill(taken);
    currentBox->BreakBox();
    if (blockPlane) blockPlane->SetActive(false);
    // The chosen box has to be broken before this loop, or it would get the second effect as well.
    for (const auto& box : skillbox3D)
        if (box && box->unbroken()) box->BreakBoxV2();
    // The boxes destroy themselves after 2 seconds, so the root's 4 seconds let them finish first;
    // the handle covers a root that is already gone by then.
    eng::Handle<eng::GameObject> self = gameObject();
    eng::Tween::DelayedCall(gameObject(), kDestroySeconds, [self] {
        if (self) eng::Object::Destroy(self.get());
    });
    introSelect = static_cast<MainSkillType>(taken);
    auto offer = [](const std::vector<int>& list) {
        return static_cast<MainSkillType>(list.empty() ? 0 : list.front());
    };
    MyDataAnalytics::SendSkillChoice(
        {BattleManager::isDarkMode, BattleManager::missionFloorNumber, BattleManager::missionSessionId}, introSelect,
        offer(skillList1), offer(skillList2), offer(skillList3));
}
