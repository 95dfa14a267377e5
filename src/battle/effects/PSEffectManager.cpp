/*
 * Runs every feedback item through one cycle: take a free copy from its pool or load one, reset
 * what the last use changed, place it, switch it on and, for most kinds, start a tween that
 * switches it off again. Effects go through CreatePSEffect, Show and ReturnAfter; texts and
 * notices go through Take and are then filled in by their own methods. Being switched off is what
 * marks an item as free, so a taken item must be switched on before the next one of its kind is
 * asked for. Hp bars are the exception: they are matched by owner and object name.
 */
#include "battle/effects/PSEffectManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/QV_DamageText.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/TrapBase.h"
#include "data/content/ItemEnums.h"
#include "battle/effects/EffectTemplates.h"
#include "data/settings/GameSettings.h"
#include "platform/core/StaticReset.h"
#include "platform/core/TemplateStock.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "data/rules/FormulaManager.h"
#include "data/profile/QV_PlayerPref.h"
#include "battle/effects/BaseBoxData.h"
#include "data/text/GameLanguageManager.h"
#include "battle/effects/SuperBoxData.h"
#include "data/text/TextInputHelper.h"

PSEffectManager* PSEffectManager::instance = nullptr;

namespace {

constexpr std::size_t kKeepShown = 256;
constexpr float kNoticeFade = 1.0f;
constexpr float kNoticeRise = 1.5f;
constexpr int kEffectCanvasOrder = 60;
constexpr float kEffectCanvasWidth = 1280.0f;
constexpr float kEffectCanvasHeight = 720.0f;
constexpr const char* kHeroBarName = "HpBar_Player";
constexpr const char* kOtherBarName = "HpBar";

const bool kReset = eng::StaticReset::Add([] { PSEffectManager::instance = nullptr; });

template <typename T>
void DropDestroyed(std::vector<eng::Handle<T>>& pool) {
    // An object waiting to be destroyed still has a live handle, so both tests are needed. Callers
    // can dereference every remaining entry without a null check.
    std::erase_if(pool, [](const eng::Handle<T>& h) { return !h || h->IsDestroyPending(); });
}

// The first switched-off item of a pool, dropping destroyed entries on the way. One pass: in a
// burst of hits the pool is long and mostly busy, and each entry is a few pointers away.
template <typename T>
T* FirstFree(std::vector<eng::Handle<T>>& pool) {
    // Survivors are moved down over the dropped entries while the search goes on, so the order is
    // kept. With [busy, destroyed, freeA, freeB] the result is freeA and the pool becomes [busy,
    // freeA, freeB].
    T* found = nullptr;
    auto kept = pool.begin();
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        T* item = it->get();
        if (item == nullptr || item->IsDestroyPending()) continue;
        if (found == nullptr && !item->gameObject()->activeSelf()) found = item;
        // The test avoids moving a handle onto itself, which is the case for each entry until the
        // first destroyed one has been passed.
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    pool.erase(kept, pool.end());
    return found;
}

// Makes a copy and enters it in the pool at once, so it can be reused later. The component is
// added when the template carries none, which lets a plain template serve too. Returns null, with
// the pool unchanged, when the template gives no object.
template <typename T>
T* LoadInto(std::vector<eng::Handle<T>>& pool, const char* path, const char* name, eng::GameObject* parent) {
    effect_templates::RegisterTextTemplates();
    eng::GameObject* go = eng::Resources::LoadTemplate(path).Instantiate(parent ? parent->transform() : nullptr);
    if (go == nullptr) return nullptr;
    go->set_name(name);
    T* item = go->GetComponent<T>();
    if (item == nullptr) item = go->AddComponent<T>();
    pool.emplace_back(item);
    return item;
}

// The first free item reset for its next use (scale 1, the base colour, the kind's font size),
// else a new copy of the template under its group.
template <typename T, typename LabelOf>
T* Take(std::vector<eng::Handle<T>>& pool, LabelOf labelOf, float fontSize, eng::Color color, const char* path,
        const char* name, eng::GameObject* parent) {
    T* item = FirstFree(pool);
    // A new copy leaves here with the template's own colour, font size and scale; the resets below
    // touch reused items only. The item is returned without being switched on, so that is left to
    // the caller.
    if (item == nullptr) return LoadInto(pool, path, name, parent);
    item->transform()->SetLocalScale(eng::Vector3::one());
    if (eng::Text* label = labelOf(*item)) {
        label->SetColor(color);
        if (fontSize > 0) label->SetFontSize(fontSize);
    }
    return item;
}

// The particle system is started by hand because a reused copy has already played once. Only one
// on the object itself is looked up here, not one on a child.
void Activate(eng::GameObject& go) {
    go.SetActive(true);
    if (auto* particles = go.GetComponent<eng::ParticleSystem>()) particles->Play();
}

// Destroys the game objects, not just the components held in the pool, and then empties the pool.
// Entries whose object is already gone are skipped.
template <typename T>
void DestroyPool(std::vector<eng::Handle<T>>& pool) {
    for (auto it = pool.rbegin(); it != pool.rend(); ++it)
        if (*it) eng::Object::Destroy((*it)->gameObject());
    pool = {};
}

}  // namespace

// Awake sets `instance` as the component comes to life, so the next call finds it and makes no
// second manager.
PSEffectManager& PSEffectManager::Get() {
    if (instance) return *instance;
    auto* go = eng::GameObject::Create("PSEffectManager");
    eng::Object::DontDestroyOnLoad(go);
    return *go->AddComponent<PSEffectManager>();
}

std::string PSEffectManager::TemplatePathFor(const std::string& effectName) { return "Prefabs/Effects/" + effectName; }

// A canvas group gets a rect transform stretched over its whole parent: anchors from corner to
// corner and no extra size. Its children can then be placed anywhere on the screen.
eng::GameObject* PSEffectManager::MakeGroup(const char* name, eng::Transform* parent, bool onCanvas) {
    auto* group = eng::GameObject::Create(name, parent);
    if (onCanvas) {
        auto* rt = group->UseTransform<eng::RectTransform>();
        rt->SetAnchors(eng::Vector2(0, 0), eng::Vector2(1, 1));
        rt->SetSizeDelta(eng::Vector2(0, 0));
    }
    return group;
}

void PSEffectManager::Awake() {
    instance = this;
    eng::Transform* root = transform();
    // Groups that were assigned beforehand are kept; only the empty ones are made. The effect and
    // bar groups hang directly under the manager, outside the screen-space canvas.
    if (!psGroup) psGroup = MakeGroup("PSGroup", root, false);
    if (!hpBarGroup) hpBarGroup = MakeGroup("HpBarGroup", root, false);
    if (!textGroup || !textGroup2D || !noticeGroup) {
        // texts are placed at screen points, so they sit on a screen-space canvas over the battle
        auto* canvasObject = eng::GameObject::Create("EffectCanvas", root);
        canvasObject->UseTransform<eng::RectTransform>();
        auto* canvas = canvasObject->AddComponent<eng::Canvas>();
        canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(kEffectCanvasOrder);
        // the numbers and notices are sized for a 1280 x 720 screen and grow or shrink with the
        // window, as the battle's interface does, so a small window is not crowded by them
        auto* scaler = canvasObject->AddComponent<eng::CanvasScaler>();
        // On a 2560 x 1440 window everything under this canvas is drawn at twice its size.
        // Distances in local units, such as the rise of a notice, grow with it, while world
        // positions on an overlay canvas are plain screen pixels.
        scaler->uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {kEffectCanvasWidth, kEffectCanvasHeight};
        scaler->matchWidthOrHeight = 0.5f;
        eng::Transform* under = canvasObject->transform();
        if (!textGroup) textGroup = MakeGroup("TextGroup", under, true);
        if (!textGroup2D) textGroup2D = MakeGroup("TextGroup2D", under, true);
        if (!noticeGroup) noticeGroup = MakeGroup("NoticeGroup", under, true);
    }
}

void PSEffectManager::OnDestroy() {
    // Clears the pointer only if it still names this object, so destroying an older manager does
    // not unregister one that has replaced it.
    if (instance == this) instance = nullptr;
}

// Copies the manager's current colours field by field. A damage colour added to the manager
// reaches the damage rules only if it is copied here as well.
DamageTextColors PSEffectManager::damageColors() const {
    DamageTextColors c;
    c.normalDamageColor = normalDamageColor;
    c.enemyAttackDamageColor = enemyAttackDamageColor;
    c.criticalDamageColor = criticalDamageColor;
    c.skillDamageColor = skillDamageColor;
    c.missDamageColor = missDamageColor;
    c.defenseDamageColor = defenseDamageColor;
    c.BurningDamageColor = BurningDamageColor;
    c.FristbiteDamageColor = FristbiteDamageColor;
    c.ElectrifiedDamageColor = ElectrifiedDamageColor;
    c.PoisonedDamageColor = PoisonedDamageColor;
    c.BurningBlueDamageColor = BurningBlueDamageColor;
    return c;
}

// ---- effects

bool PSEffectManager::isOutOfDistance(eng::Vector3 position) const {
    v3rdPersonCamera* follow = v3rdPersonCamera::instance();
    eng::Transform* target = follow ? follow->currentTarget.get() : nullptr;
    if (target == nullptr) return false;
    const eng::Vector3 t = target->position();
    // Adds the two axis distances instead of taking a square root, so the border is a diamond
    // round the target. A point 10 away in x and 6 in z gives 16 and is skipped, although it is
    // under 12 away in a straight line. Exactly 15 is still shown, and height plays no part.
    return std::fabs(t.x - position.x) + std::fabs(t.z - position.z) > kShowDistance;
}

// Looks for a copy in the pool of that name and loads one only when allowed to. A reused copy is
// handed out still switched off, so a second request before it is shown would return the same
// object. An empty name gives null.
eng::GameObject* PSEffectManager::CreatePSEffect(const std::string& name, bool hasNoLimit) {
    if (name.empty()) return nullptr;
    auto found = psEffects.find(name);
    if (found != psEffects.end()) {
        auto& pool = found->second;
        // Must come before the loop, which dereferences each handle. An effect hung on a fighter
        // is destroyed along with that fighter, so dead entries are normal here.
        DropDestroyed(pool);
        for (auto& effect : pool) {
            if (effect->activeSelf()) continue;
            effect->transform()->SetLocalScale(eng::Vector3::one());
            return effect.get();
        }
    }
    if (!hasNoLimit) return nullptr;
    const std::string path = TemplatePathFor(name);
    // Has to run before LoadTemplate, so that a name nobody registered has a template to load.
    effect_templates::EnsureEffectTemplate(path, name);
    eng::GameObject* effect = eng::Resources::LoadTemplate(path).Instantiate();
    if (effect == nullptr) return nullptr;
    effect->transform()->SetLocalScale(eng::Vector3::one());
    // Show records the effect by its object name, so the copy has to carry the requested name and
    // not one of its template's.
    effect->set_name(name);
    psEffects[name].emplace_back(effect);
    return effect;
}

eng::GameObject* PSEffectManager::CreatePSEffect(const std::string& name, eng::Vector3 position) {
    eng::GameObject* effect = CreatePSEffect(name, true);
    if (effect != nullptr) effect->transform()->SetPosition(position);
    return effect;
}

void PSEffectManager::ReturnAfter(eng::GameObject& effect, float seconds, bool moveToGroup) {
    // the return is a tween on the effect itself, so a reuse (which cancels the effect's tweens)
    // drops the earlier return instead of hiding the new showing early
    eng::Tween::Cancel(&effect);
    eng::Handle<eng::GameObject> handle = &effect;
    eng::Handle<eng::GameObject> group = psGroup;
    // The tween changes nothing and serves as a timer. It is linked to the effect, and the handles
    // are tested again on completion because the effect or the group may have been destroyed in
    // the meantime.
    eng::Tween::Value(0.0f, 1.0f, seconds, [](float) {}).SetLink(&effect).OnComplete([handle, group, moveToGroup] {
        if (!handle) return;
        handle->SetActive(false);
        if (moveToGroup && group) handle->transform()->SetParent(group->transform(), true);
    });
}

void PSEffectManager::RememberEffect(const std::string& name) {
    // Adds first and trims after: the 257th entry pushes out the oldest, and the record settles at
    // 256.
    shownEffects_.push_back(name);
    if (shownEffects_.size() > kKeepShown) shownEffects_.pop_front();
}

// The common end of every effect request. It accepts null, so callers can pass the result of
// CreatePSEffect straight in, and returns the effect so they can adjust it further.
eng::GameObject* PSEffectManager::Show(eng::GameObject* effect, eng::Vector3 position, float scale, float seconds,
                                       eng::Transform* parent, bool returnToGroup) {
    if (effect == nullptr) return nullptr;
    eng::Transform* t = effect->transform();
    // Parenting comes before scale and position. Scale is local, so it ends as the requested value
    // under the new parent, and the position is then set in world space. With no parent given, the
    // copy stays wherever it hangs now.
    if (parent != nullptr) t->SetParent(parent, true);
    t->SetLocalScale(eng::Vector3::one() * scale);
    t->SetPosition(position);
    Activate(*effect);
    ReturnAfter(*effect, seconds, returnToGroup);
    RememberEffect(effect->name());
    return effect;
}

// The showing operations load a first copy when none is free: an effect that only reused would
// never appear in a fresh battle, since nothing else makes most of the names.
eng::GameObject* PSEffectManager::PSEffect(const std::string& name, eng::Vector3 position) {
    return PSEffect(name, position, 1.0f);
}

eng::GameObject* PSEffectManager::PSEffect(const std::string& name, eng::Vector3 position, float size) {
    if (isOutOfDistance(position)) return nullptr;
    return Show(CreatePSEffect(name, true), position, size, kEffectSeconds, nullptr, false);
}

eng::GameObject* PSEffectManager::PSEffectWithSec(const std::string& name, eng::Vector3 position, float seconds) {
    if (isOutOfDistance(position)) return nullptr;
    return Show(CreatePSEffect(name, true), position, 1.0f, seconds, nullptr, false);
}

eng::GameObject* PSEffectManager::PSEffect(const std::string& name, eng::Vector3 position, eng::Transform* parent) {
    if (isOutOfDistance(position)) return nullptr;
    // The move back to `psGroup` is requested only if there is a parent. Left under a fighter, the
    // copy would be destroyed with it and lost to the pool.
    return Show(CreatePSEffect(name, true), position, 1.0f, kEffectSeconds, parent, parent != nullptr);
}

eng::GameObject* PSEffectManager::PSEffect(const std::string& name, eng::Transform* parent) {
    if (parent == nullptr) return nullptr;
    eng::GameObject* effect = Show(CreatePSEffect(name, true), parent->position(), 1.0f, kEffectSeconds, parent, true);
    // Show has already placed the copy at the parent's world position; this pins it to exactly
    // zero in the parent's own space.
    if (effect != nullptr) effect->transform()->SetLocalPosition(eng::Vector3::zero());
    return effect;
}

eng::GameObject* PSEffectManager::PSEffectWithPositionOnly(const std::string& name, eng::Transform& at,
                                                           DetectorHandler* owner) {
    eng::GameObject* effect = CreatePSEffect(name, true);
    if (effect == nullptr) return nullptr;
    effect->transform()->SetEulerAngles(at.eulerAngles());
    // The owner is set before Show switches the copy on, so a reused trap already has its new
    // owner when it starts working.
    if (owner != nullptr)
        if (auto* trap = effect->GetComponentInChildren<TrapBase>(true)) trap->ownerDetector = owner;
    return Show(effect, at.position(), 1.0f, kEffectSeconds, nullptr, true);
}

eng::GameObject* PSEffectManager::BloodEffect(int /*weaponType*/, eng::Vector3 position, bool isDead,
                                              int /*targetType*/) {
    if (GameSettings::QualitySettingNum < 2) return nullptr;
    // Hiding an effect depends on a tween, so with no free slot nothing is shown, since the copy
    // might otherwise never be switched off. These cheap tests come before a copy is taken or
    // loaded.
    if (!eng::Tween::HasFreeSlot() || isOutOfDistance(position)) return nullptr;
    const char* name = isDead ? "Blood_Robot_FF7_Medium_2" : kBloodSpark;
    return Show(CreatePSEffect(name, true), position, 1.0f, kBloodSeconds, nullptr, false);
}

// Has no distance or quality test, so the burst shows at every setting.
eng::GameObject* PSEffectManager::LevelUpBurst(DetectorHandler& hero) {
    return Show(CreatePSEffect(kLevelUpBurst, true), DamageTextOrigin(hero), 1.0f, kEffectSeconds, nullptr, false);
}

eng::GameObject* PSEffectManager::BossEntrance(DetectorHandler& boss) {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->ShakeCamera(kBossEntranceShake);
    return Show(CreatePSEffect(kBossEntrance, true), boss.transform()->position(), 1.0f, kEffectSeconds, nullptr, false);
}

// Several weapon kinds share one spark: a dagger, a one-handed weapon and a samurai sword all give
// "Hit_SamuraiSword". A number outside the listed kinds falls through to the white light, so the
// result is never empty.
std::string PSEffectManager::HitEffectName(int weaponType) {
    switch (static_cast<WeaponType>(weaponType)) {
        case WeaponType::Punch: return "Hit_Punch";
        case WeaponType::Gun:
        case WeaponType::TwoHandRifle: return "Hit_Gun";
        case WeaponType::DaggerWeapon:
        case WeaponType::SingleHandWeapon:
        case WeaponType::SamuraiSword: return "Hit_SamuraiSword";
        case WeaponType::TwoHandSword:
        case WeaponType::SingleHandAxe: return "Hit_TwoHandSword";
        case WeaponType::KatarWeapon: return "Hit_KatarWeapon";
        case WeaponType::HeavyToolWeapon:
        case WeaponType::TwoHandHammer: return "Hit_Hammer";
        case WeaponType::SpearWeapon: return "Hit_SpearWeapon";
        default: return "Hit_WhiteLight";
    }
}

eng::GameObject* PSEffectManager::HitEffect(eng::Vector3 position, int weaponType, int /*element*/) {
    if (!eng::Tween::HasFreeSlot() || isOutOfDistance(position)) return nullptr;
    return Show(CreatePSEffect(HitEffectName(weaponType), true), position, 1.0f, kHitSeconds, nullptr, false);
}

void PSEffectManager::ClearAllPSEffect() {
    // each pool under its own guard, so that one failure does not leave the others filled into
    // the next map
    auto guarded = [](const char* what, auto&& clear) {
        try {
            clear();
        } catch (const std::exception& e) {
            eng::Log::ErrorF("PSEffectManager: clearing the {0} failed: {1}", what, e.what());
        }
    };
    guarded("effects", [this] {
        for (auto& [name, pool] : psEffects) {
            for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
                // Each live copy is detached from its parent before it is destroyed. Handles that
                // are already empty are passed over, so an effect that went down with its fighter
                // does no harm.
                if (!*it) continue;
                (*it)->transform()->SetParent(nullptr, true);
                eng::Object::Destroy(it->get());
            }
            pool.clear();
        }
        psEffects.clear();
    });
    guarded("damage texts", [this] { DestroyPool(texts); });
    guarded("2D texts", [this] { DestroyPool(texts2D); });
    guarded("reward texts", [this] { DestroyPool(textAndIcons); });
    guarded("hp bars", [this] { DestroyPool(hpBars); });
    guarded("notices", [this] { DestroyPool(notices); });
}

// ---- pool takers

QV_DamageText* PSEffectManager::CreateText() {
    // damage texts keep the font size they were made with
    return Take(texts, [](QV_DamageText& t) { return t.damageText.get(); }, 0, baseAttackColor,
                effect_templates::kTextDamage, "Text_Damage", textGroup.get());
}

SuperBoxData* PSEffectManager::CreateText2D() {
    // A reused box gets font size 100 back, along with the base colour and scale; TextEffect2D
    // then sets the real colour.
    return Take(texts2D, [](SuperBoxData& b) { return b.FontPro1.get(); }, 100, baseAttackColor,
                effect_templates::kTextDamage2D, "Text_Damage2D", textGroup2D.get());
}

BaseBoxData* PSEffectManager::CreateNoticeText() {
    return Take(notices, [](BaseBoxData& b) { return b.baseText.get(); }, 30, baseAttackColor,
                effect_templates::kTextNotice, "Text_Notice", noticeGroup.get());
}

BaseBoxData* PSEffectManager::CreateTextAndIcon() {
    return Take(textAndIcons, [](BaseBoxData& b) { return b.baseText.get(); }, 30, baseAttackColor,
                effect_templates::kTextReward, "Text_Reward", textGroup.get());
}

HpBarHandler* PSEffectManager::CreateHpbar(DetectorHandler* owner) {
    // A null owner counts as "not the hero" and gets the ordinary bar.
    const bool hero = owner != nullptr && owner->roleType() == RoleType::Player;
    const char* name = hero ? kHeroBarName : kOtherBarName;
    DropDestroyed(hpBars);
    // a free bar is reused only by a fighter of the same kind, so the hero never wears an
    // enemy's bar nor an enemy the hero's
    for (auto& bar : hpBars) {
        // Asks the bar itself whether it is free instead of reading the active flag: a bar just
        // handed out is still switched off until its fighter refreshes it, and would otherwise be
        // given away twice.
        if (!bar->IsFree() || bar->gameObject()->name() != name) continue;
        bar->transform()->SetLocalScale(eng::Vector3::one());
        bar->owner = owner;
        return bar.get();
    }
    HpBarHandler* bar = MakeHpbar(hero);
    bar->owner = owner;
    return bar;
}

HpBarHandler* PSEffectManager::MakeHpbar(bool hero) {
    const char* name = hero ? kHeroBarName : kOtherBarName;
    effect_templates::RegisterHpBarTemplates();
    const char* path = hero ? effect_templates::kHeroHpBar : effect_templates::kOtherHpBar;
    eng::Transform* parent = hpBarGroup ? hpBarGroup->transform() : nullptr;
    eng::GameObject* go = nullptr;
    if (eng::Resources::Exists(path)) go = eng::Resources::LoadTemplate(path).Instantiate(parent);
    // A bare object stands in when the template is missing or yields nothing, and the component is
    // added below. The result is therefore never null, which CreateHpbar relies on when it sets
    // the owner at once.
    if (go == nullptr) go = eng::GameObject::Create(name, parent);
    // hidden until the fighter's first refresh shows it
    go->SetActive(false);
    // The name is the key by which CreateHpbar and StockFirstHits tell hero bars from the others,
    // so it must be exactly one of the two constants.
    go->set_name(name);
    HpBarHandler* bar = go->GetComponent<HpBarHandler>();
    if (bar == nullptr) bar = go->AddComponent<HpBarHandler>();
    hpBars.emplace_back(bar);
    return bar;
}

void PSEffectManager::StockFirstHits(int heroWeaponType) {
    // the sparks are made without a parent, so the template stock can hold them outside the world
    for (const std::string& name : {std::string(kBloodSpark), HitEffectName(heroWeaponType)}) {
        const std::string path = TemplatePathFor(name);
        effect_templates::EnsureEffectTemplate(path, name);
        // These copies go to the template stock and not into `psEffects`, so CreatePSEffect still
        // finds no free copy and still goes through Instantiate.
        eng::TemplateStock::Warm(eng::Resources::LoadTemplate(path), kSparksAhead);
    }
    // Only the shortfall is made, so calling this for every room does not pile up bars. With 12
    // free ordinary bars, 18 more bring the count to 30; with 30 or more the loop does not run.
    // Hero bars are not counted, because no other fighter can take them.
    DropDestroyed(hpBars);
    const auto freeBars = std::count_if(hpBars.begin(), hpBars.end(), [](const eng::Handle<HpBarHandler>& bar) {
        return bar->IsFree() && bar->gameObject()->name() == kOtherBarName;
    });
    for (auto n = freeBars; n < kBarsAhead; ++n) MakeHpbar(false);
    DropDestroyed(texts);
    const auto freeTexts = std::count_if(texts.begin(), texts.end(), [](const eng::Handle<QV_DamageText>& text) {
        return !text->gameObject()->activeSelf();
    });
    // Each new text is switched off straight away; left on, it would look busy to FirstFree and
    // never be taken. A failed load is skipped.
    for (auto n = freeTexts; n < kTextsAhead; ++n)
        if (QV_DamageText* text = LoadInto(texts, effect_templates::kTextDamage, "Text_Damage", textGroup.get()))
            text->gameObject()->SetActive(false);
}

// ---- floating texts

void PSEffectManager::Remember(ShownText shown) {
    shownTexts_.push_back(std::move(shown));
    if (shownTexts_.size() > kKeepShown) shownTexts_.pop_front();
}

// Uses the battle's hp-bar camera first and the main camera second. With neither, the world x and
// y pass through unchanged. The depth is dropped, so texts lie flat on the canvas at z 0.
eng::Vector3 PSEffectManager::OverlayPositionToUIPosition(eng::Vector3 worldPoint) const {
    eng::Camera* camera = BattleManager::instance ? BattleManager::instance->HPBarLookingCamera() : nullptr;
    if (camera == nullptr) camera = eng::Camera::main();
    if (camera == nullptr) return {worldPoint.x, worldPoint.y, 0.0f};
    const eng::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y, 0.0f};
}

// Makes strong hits larger and hits that did little smaller: a critical is drawn at 1.2, a miss or
// a block at 0.8, and any kind not listed at 1.
float PSEffectManager::DamageTextScale(DamageType type) {
    switch (type) {
        case DamageType::Critical:
        case DamageType::AntiCritical: return 1.2f;
        case DamageType::Skill: return 1.4f;
        case DamageType::Miss:
        case DamageType::Block:
        case DamageType::ShieldBlock: return 0.8f;
        default: return 1.0f;
    }
}

void PSEffectManager::DamageText(const std::string& text, DamageType type, eng::Vector3 position, bool isPlayer) {
    if (!QV_PlayerPref::GetDamageTextOn() || GameSettings::QualitySettingNum == 0) return;
    // A head shot shows a fixed phrase in the player's language in place of the number passed in.
    const std::string shown = type == DamageType::HeadShot ? GameLanguageManager::GetStringById(kHeadShotTextId) : text;
    FlyText(shown, FormulaManager::DamageColor(type, isPlayer), position, DamageTextScale(type), true);
}

eng::Vector3 PSEffectManager::DamageTextOrigin(DetectorHandler& unit) {
    if (BodyNode* body = unit.bodyNode(); body != nullptr && body->lockPoint) return body->lockPoint->position();
    return unit.transform()->position() + eng::Vector3(0, kTextOriginHeight, 0);
}

// With the unit's middle at height 1, a blow landing 1.2 away keeps its own point, while one
// reported 6 away is shown on the middle. Exactly 1.5 still counts as within reach.
eng::Vector3 PSEffectManager::HitSparkPoint(DetectorHandler& unit, eng::Vector3 hitPosition) {
    const eng::Vector3 body = DamageTextOrigin(unit);
    return eng::Vector3::Distance(body, hitPosition) <= kSparkReach ? hitPosition : body;
}

void PSEffectManager::TextEffect(const std::string& text, eng::Color color, eng::Vector3 position, float scalePower) {
    FlyText(text, color, position, scalePower, false);
}

// Shared by damage numbers and plain coloured texts. The caller's quality and settings tests have
// already been made; this only takes a text, fills it in, places it and starts its animation.
void PSEffectManager::FlyText(const std::string& text, eng::Color color, eng::Vector3 position, float scalePower,
                              bool ownFont) {
    QV_DamageText* item = CreateText();
    if (item == nullptr) return;
    if (FontPro* label = item->damageText.get()) {
        // a damage number keeps its own font whatever the language
        if (ownFont) label->SetMustTrue(true);
        label->SetText(text);
        label->SetColor(color);
    }
    item->gameObject()->SetActive(true);
    eng::Transform* t = item->transform();
    t->SetEulerAngles(eng::Vector3::zero());
    t->SetLocalScale({scalePower, scalePower, 1.0f});
    // The first offset is half a world unit, added before projection, so its size on screen
    // depends on the camera. The second is added after it, in screen units.
    t->SetPosition(OverlayPositionToUIPosition(position + eng::Vector3(0, 0.5f, 0)) + eng::Vector3(0, 0.1f, 0));
    item->PlayRandomAnimation();
    // Records the world position that was asked for, so `onScreen` is false here. The 2D texts and
    // notices record screen points and set it to true.
    Remember({text, color, position, scalePower, false});
}

void PSEffectManager::TextEffect2D(const std::string& text, eng::Color color, eng::Vector3 screenPosition) {
    if (GameSettings::QualitySettingNum == 0) return;
    SuperBoxData* box = CreateText2D();
    if (box == nullptr) return;
    if (FontPro* label = box->FontPro1.get()) {
        label->SetText(text);
        label->SetColor(color);
    }
    eng::GameObject* go = box->gameObject();
    go->SetActive(true);
    if (box->CanvasGroup1) box->CanvasGroup1->SetAlpha(1.0f);
    go->transform()->SetLocalScale(eng::Vector3::one());
    go->transform()->SetPosition(screenPosition);
    // bound to the text, so that a reuse within the time is not hidden by the earlier request
    ReturnAfter(*go, kText2DSeconds, false);
    Remember({text, color, screenPosition, 1.0f, true});
}

void PSEffectManager::TextNotice(const std::string& text, eng::Color color, eng::Vector3 position, float addTime,
                                 bool needPunch) {
    TextNotice(text, color, position, addTime, needPunch, true);
}

// Places a notice, lets it rise and fade, and switches it off at the end of the rise. `position`
// is a world point to project or already a screen point, depending on `isWorldPosition`; the
// shorter overload assumes a world point.
void PSEffectManager::TextNotice(const std::string& text, eng::Color color, eng::Vector3 position, float addTime,
                                 bool needPunch, bool isWorldPosition) {
    BaseBoxData* box = CreateNoticeText();
    if (box == nullptr) return;
    eng::Text* label = box->baseText.get();
    if (label != nullptr) {
        TextInputHelper::InputText(label, text);
        label->SetColor(color);
    }
    eng::GameObject* go = box->gameObject();
    go->SetActive(true);
    eng::CanvasGroup* group = box->baseCanvasGroup.get();
    if (group != nullptr) group->SetAlpha(1.0f);
    eng::Transform* t = go->transform();
    t->SetLocalScale(eng::Vector3::one());
    const eng::Vector3 at = isWorldPosition ? OverlayPositionToUIPosition(position) : position;
    const float rise = isWorldPosition ? 80.0f : 40.0f;
    t->SetPosition(at);
    // Has to come before the tweens below are started, since a cancel after them would drop the
    // new ones.
    eng::Tween::Cancel(go);
    // With `addTime` 0 the fade starts at 0.5 s and lasts 1 s, so it ends at 1.5 s, just as the
    // rise ends and the notice is switched off. `addTime` delays the fade only.
    if (group != nullptr) eng::Tween::Fade(group, 0.0f, kNoticeFade).SetDelay(addTime + 0.5f);
    if (needPunch) {
        // Both branches set a size, 32 with the punch and 25 without, so the 30 given to a reused
        // notice by CreateNoticeText never shows.
        if (label != nullptr) label->SetFontSize(32);
        eng::Tween::PunchScale(t, eng::Vector3(0.25f, 0.25f, 0.0f), 0.3f);
    } else if (label != nullptr) {
        label->SetFontSize(25);
    }
    eng::Handle<eng::GameObject> handle = go;
    // Read after SetPosition, so the rise starts from the new place. The 80 or 40 units are local
    // to the canvas and so scale with the window.
    const eng::Vector3 local = t->localPosition();
    eng::Tween::LocalMove(t, {local.x, local.y + rise, local.z}, kNoticeRise).OnComplete([handle] {
        if (handle) handle->SetActive(false);
    });
    Remember({text, color, at, 1.0f, true});
}

// Shows the coin icon alone, half a unit above the world point. The label is emptied because a
// reused box may still hold the text of an earlier use.
void PSEffectManager::UICoinEffect(eng::Vector3 position, int /*coin*/) {
    BaseBoxData* box = CreateTextAndIcon();
    if (box == nullptr) return;
    if (box->baseImage) box->baseImage->SetSprite(coinIcon);
    if (eng::Text* label = box->baseText.get()) {
        label->SetText("");
        label->SetColor(eng::Color::white());
    }
    eng::GameObject* go = box->gameObject();
    go->SetActive(true);
    if (box->baseCanvasGroup) box->baseCanvasGroup->SetAlpha(1.0f);
    eng::Transform* t = go->transform();
    t->SetLocalScale(eng::Vector3::one());
    t->SetEulerAngles(eng::Vector3::zero());
    t->SetPosition(OverlayPositionToUIPosition(position + eng::Vector3(0, 0.5f, 0)));
    eng::Tween::Cancel(go);
    eng::Handle<eng::GameObject> handle = go;
    eng::Tween::Move(t, eng::Vector3::one(), 0.3f).OnComplete([handle] {
        if (handle) handle->SetActive(false);
    });
}
