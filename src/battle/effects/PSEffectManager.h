#pragma once
// The one service through which battle code shows short-lived feedback: particle effects by
// name, floating damage numbers and coloured texts over fighters, 2D texts, rising notices and
// the floating hp bars. Every kind is pooled: a finished item is only switched off, and the next
// request of its kind takes a switched-off item before anything is loaded. What the player would
// not see (too far from the camera's target, no free tween slot, too low a quality) is skipped.
//
// Effects are made from the templates "Prefabs/Effects/<name>"; a name that nothing registered
// gets the plain look of the effect catalogue (EffectTemplates.h). Texts and notices live on a
// screen-space canvas under the manager, placed at screen points; hp bars place themselves at
// their fighters.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "data/rules/CombatTypes.h"
#include "data/rules/BattleRulesView.h"

class BaseBoxData;
class DetectorHandler;
class HpBarHandler;
class QV_DamageText;
class SuperBoxData;

class PSEffectManager final : public eng::Behaviour {
public:
    // The live manager, or null.
    static PSEffectManager* instance;
    // The manager, made (and kept across scenes) on first use.
    static PSEffectManager& Get();
    static std::string TemplatePathFor(const std::string& effectName);

    static constexpr float kEffectSeconds = 3.0f;
    static constexpr float kBloodSeconds = 0.555f;
    static constexpr const char* kBloodSpark = "Blood_Spark_TopLayer";
    static constexpr float kHitSeconds = 1.0f;
    static constexpr float kText2DSeconds = 1.2f;
    // |dx| + |dz| from the camera's target beyond which nothing is shown
    static constexpr float kShowDistance = 15.0f;
    static constexpr int kHeadShotTextId = 2011;

    eng::Handle<eng::GameObject> psGroup;
    eng::Handle<eng::GameObject> textGroup;
    eng::Handle<eng::GameObject> textGroup2D;
    // Other code shows and hides every bar at once by switching this group.
    eng::Handle<eng::GameObject> hpBarGroup;
    eng::Handle<eng::GameObject> noticeGroup;

    std::map<std::string, std::vector<eng::Handle<eng::GameObject>>> psEffects;
    std::vector<eng::Handle<QV_DamageText>> texts;
    std::vector<eng::Handle<SuperBoxData>> texts2D;
    std::vector<eng::Handle<BaseBoxData>> textAndIcons;
    std::vector<eng::Handle<BaseBoxData>> notices;
    std::vector<eng::Handle<HpBarHandler>> hpBars;
    std::string coinIcon = "Sprites/UI/Coin";

    eng::Color baseAttackColor = eng::Color::white();
    eng::Color baseHealHpColor{0.3f, 1.0f, 0.3f, 1.0f};
    eng::Color normalDamageColor = eng::Color::white();
    eng::Color enemyAttackDamageColor{1.0f, 66.0f / 255.0f, 66.0f / 255.0f, 1.0f};
    eng::Color criticalDamageColor{1.0f, 0.85f, 0.1f, 1.0f};
    eng::Color skillDamageColor{0.45f, 0.85f, 1.0f, 1.0f};
    eng::Color missDamageColor{0.75f, 0.75f, 0.75f, 1.0f};
    eng::Color defenseDamageColor{0.6f, 0.6f, 1.0f, 1.0f};
    eng::Color BurningDamageColor{1.0f, 0.5f, 0.1f, 1.0f};
    eng::Color FristbiteDamageColor{0.4f, 0.8f, 1.0f, 1.0f};
    eng::Color ElectrifiedDamageColor{1.0f, 1.0f, 0.45f, 1.0f};
    eng::Color PoisonedDamageColor{0.6f, 0.3f, 0.95f, 1.0f};
    eng::Color BurningBlueDamageColor{0.3f, 0.45f, 1.0f, 1.0f};
    // The damage colours as the damage rules read them.
    DamageTextColors damageColors() const;

    // --- effects
    // The first switched-off copy of that name (scale 1, still off); with `hasNoLimit` a new
    // copy is loaded when none is free, without it nothing is returned.
    eng::GameObject* CreatePSEffect(const std::string& name, bool hasNoLimit);
    // A copy (reused or new) placed at the position, off: the caller switches it on.
    eng::GameObject* CreatePSEffect(const std::string& name, eng::Vector3 position);
    // Shows the effect at the position for 3 s, at scale 1 or `size`.
    eng::GameObject* PSEffect(const std::string& name, eng::Vector3 position);
    eng::GameObject* PSEffect(const std::string& name, eng::Vector3 position, float size);
    eng::GameObject* PSEffectWithSec(const std::string& name, eng::Vector3 position, float seconds);
    // Shows the effect under `parent` at the world position for 3 s, then moves it back under
    // `psGroup`.
    eng::GameObject* PSEffect(const std::string& name, eng::Vector3 position, eng::Transform* parent);
    // Shows the effect under `parent` at its origin for 3 s (no distance test).
    eng::GameObject* PSEffect(const std::string& name, eng::Transform* parent);
    // Shows the effect at the transform's position and angles (not parented) for 3 s; a trap the
    // effect carries is credited to `owner`.
    eng::GameObject* PSEffectWithPositionOnly(const std::string& name, eng::Transform& at,
                                              DetectorHandler* owner = nullptr);
    // A spark, or blood for a kill, at quality 2 and above, for 0.555 s.
    eng::GameObject* BloodEffect(int weaponType, eng::Vector3 position, bool isDead, int targetType);
    // The spark of a weapon kind at a hit point, for 1 s.
    eng::GameObject* HitEffect(eng::Vector3 position, int weaponType, int element);
    static std::string HitEffectName(int weaponType);
    // The golden burst round the hero when the battle level goes up, at its body's middle.
    eng::GameObject* LevelUpBurst(DetectorHandler& hero);
    static constexpr const char* kLevelUpBurst = "LevelUp_Burst";
    // A boss arrives: a dark burst at its feet and the screen shakes.
    eng::GameObject* BossEntrance(DetectorHandler& boss);
    static constexpr const char* kBossEntrance = "Boss_Entrance";
    static constexpr float kBossEntranceShake = 0.45f;
    // Farther than 15 (x and z only) from the follow camera's target; nothing is, without one.
    bool isOutOfDistance(eng::Vector3 position) const;
    // Destroys every pooled item; each pool is cleared even when another fails.
    void ClearAllPSEffect();

    // --- floating texts
    void DamageText(const std::string& text, DamageType type, eng::Vector3 position, bool isPlayer);
    // Where a number about a unit starts: its lock-on point, else a soldier's middle above its
    // feet. A hit's own point may be far from the unit struck (a shot's spawn, a blast's
    // centre), and the number must rise from that unit.
    static eng::Vector3 DamageTextOrigin(DetectorHandler& unit);
    static constexpr float kTextOriginHeight = 1.0f;
    // Where a blow's spark shows: where it landed, unless that lies farther than a body's reach
    // from the unit struck (a shot counted where it was fired), then on the unit.
    static eng::Vector3 HitSparkPoint(DetectorHandler& unit, eng::Vector3 hitPosition);
    static constexpr float kSparkReach = 1.5f;
    void TextEffect(const std::string& text, eng::Color color, eng::Vector3 position, float scalePower);
    void TextEffect2D(const std::string& text, eng::Color color, eng::Vector3 screenPosition);
    void TextNotice(const std::string& text, eng::Color color, eng::Vector3 position, float addTime, bool needPunch);
    void TextNotice(const std::string& text, eng::Color color, eng::Vector3 position, float addTime, bool needPunch,
                    bool isWorldPosition);
    void UICoinEffect(eng::Vector3 position, int coin);
    // The screen point (x, y, 0) of a world point, through the battle's hp-bar camera.
    eng::Vector3 OverlayPositionToUIPosition(eng::Vector3 worldPoint) const;
    static eng::Vector3 FixVector3ZPosition(eng::Vector3 v, float z) { return {v.x, v.y, z}; }
    static float DamageTextScale(DamageType type);

    // --- pool takers
    QV_DamageText* CreateText();
    SuperBoxData* CreateText2D();
    BaseBoxData* CreateNoticeText();
    BaseBoxData* CreateTextAndIcon();
    // A free bar of the owner's kind (hero or other), else a new one, bound to the owner.
    HpBarHandler* CreateHpbar(DetectorHandler* owner);

    // What a room's first volley takes, which may strike a whole crowd in one frame: bars for
    // the other fighters and damage texts made now and left free in their pools, and the blood
    // spark and the hero's hit spark built ahead, so that the volley's frame builds none.
    static constexpr int kBarsAhead = 30;
    static constexpr int kTextsAhead = 40;
    static constexpr int kSparksAhead = 30;
    void StockFirstHits(int heroWeaponType);

    // Every text shown, newest last (the last 256), for the screens and for tests.
    struct ShownText {
        std::string text;
        eng::Color color;
        eng::Vector3 position;
        float scale = 1.0f;
        bool onScreen = false;
    };
    const std::deque<ShownText>& shownTexts() const { return shownTexts_; }
    // Names of the effects shown, in order (the last 256).
    const std::deque<std::string>& shownEffects() const { return shownEffects_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::GameObject* Show(eng::GameObject* effect, eng::Vector3 position, float scale, float seconds,
                          eng::Transform* parent, bool returnToGroup);
    void FlyText(const std::string& text, eng::Color color, eng::Vector3 position, float scalePower, bool ownFont);
    HpBarHandler* MakeHpbar(bool hero);
    void ReturnAfter(eng::GameObject& effect, float seconds, bool moveToGroup);
    void Remember(ShownText shown);
    void RememberEffect(const std::string& name);
    eng::GameObject* MakeGroup(const char* name, eng::Transform* parent, bool onCanvas);

    // deques, so that dropping the oldest of a full record does not move the other 255 (a burst of
    // hits shows dozens of texts a frame)
    std::deque<ShownText> shownTexts_;
    std::deque<std::string> shownEffects_;
};
