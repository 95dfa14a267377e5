#pragma once
// A pickup of the battle: it lands, waits on the ground until the wave is over (a heart does not
// wait), rises, flies to the hero and is applied on arrival: gold and battle experience for a
// coin, a reward item, a heal, a maze key. The ground list lets the mode handlers release, send
// off or throw away every pickup at once.
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/render/TextMesh.h"

enum class CollectItemType {
    Healing = 0,
    Coin = 1,
    Item = 2,
    Heart = 3,
    Maze_NormalDoorKey = 10,
    Maze_BossDoorKey = 11,
};

class CollectItemHandler : public eng::Behaviour {
public:
    // The pickups lying on the ground that wait to be released.
    static std::vector<eng::Handle<CollectItemHandler>> listOfItemOnGround;

    static constexpr float kRiseHeight = 1.5f;
    static constexpr float kArrivalDistance = 0.01f;

    // released: only a released pickup moves
    bool _hasCollect = false;
    // flying to the hero (otherwise rising)
    bool _startGoToCharacter = false;
    CollectItemType type = CollectItemType::Coin;
    // the visible child that flies; arrival is measured on it
    eng::Handle<eng::GameObject> coinObject;
    eng::Handle<eng::GameObject> trailEffect;
    // this coin's worth, set by the dropper
    int coin = 0;
    eng::Handle<eng::Animation> anim;
    GameItemPtr item;
    eng::Handle<eng::GameObject> item_Frame;
    eng::Handle<eng::TextMesh> item_Name;
    float moveSpeed = 20;
    bool isReachGround = false;
    int teamIndex = 0;
    // credited on arrival, fixed at release
    int coinValue = 0;
    float addY = 0;

    // Starts the drop animation after `delay` (a heart is released with it) and lists the
    // pickups that wait for the end of the wave.
    void PlayDropAnimation(float delay);
    // The drop animation has landed.
    void ReachGround() { isReachGround = true; }
    void SetUpItem(GameItemPtr in_item);
    // Releases the pickup: it rises and flies to the hero from now on.
    void CollectCoin();
    // Adds the battle experience the listed pickups will bring and shows the meter's block
    // once that fills the meter; nothing calls it.
    void CalExpAndBlockEntry();

    static void CollectAllItem();
    static void AllItemGoPlayer();
    static void ClearAllItem();
    static void ClearAfterChangeScene();

    // The heal a heart gives the hero.
    static int HeartHeal(const class DetectorHandler& hero);
    // The battle experience one coin brings in the running mode.
    static int CoinBattleXP();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Arrive();
};

// A group of coins placed in a scene.
class CoinHere final : public eng::Behaviour {
public:
    std::vector<eng::Handle<CollectItemHandler>> coinsHere;
};

// Lifts the coins of its groups and flies them to `target`; nothing is credited.
class SuckCoin final : public eng::Behaviour {
public:
    std::vector<eng::Handle<CoinHere>> coinsHere;
    eng::Handle<eng::GameObject> target;

protected:
    void Update() override;
};
