#pragma once
// Saved-record classes that no feature creates, stores or reads at present: a mission's outcome,
// an adventure's state and the outcome of an equipment or weapon upgrade, with three small
// helper types. Each record copies another of its class and has a plain text form.
#include <memory>
#include <string>
#include <vector>

#include "data/content/GameEquip.h"
#include "data/profile/AbstractContent.h"

class GameTracker : public AbstractContent {
public:
    int lastMissionId = 0;
    int lastSeed = 0;
    int missionStatus = 0;
    int lastDrawCount = 0;
    std::vector<int> drawItem;
    int expGain = 0;
    int coinGain = 0;
    int totalKillZombie = 0;
    int totalKillBoss = 0;
    int totalOpenTreasure = 0;
    int preDrawItem = 0;

    int getLastMissionId() const { return lastMissionId; }
    void setLastMissionId(int value) { lastMissionId = value; }
    int getLastSeed() const { return lastSeed; }
    void setLastSeed(int value) { lastSeed = value; }
    int getMissionStatus() const { return missionStatus; }
    void setMissionStatus(int value) { missionStatus = value; }
    int getLastDrawCount() const { return lastDrawCount; }
    void setLastDrawCount(int value) { lastDrawCount = value; }
    std::vector<int>& getDrawItem() { return drawItem; }
    void setDrawItem(std::vector<int> value) { drawItem = std::move(value); }
    int getExpGain() const { return expGain; }
    void setExpGain(int value) { expGain = value; }
    int getCoinGain() const { return coinGain; }
    void setCoinGain(int value) { coinGain = value; }
    int getTotalKillZombie() const { return totalKillZombie; }
    void setTotalKillZombie(int value) { totalKillZombie = value; }
    int getTotalKillBoss() const { return totalKillBoss; }
    void setTotalKillBoss(int value) { totalKillBoss = value; }
    int getTotalOpenTreasure() const { return totalOpenTreasure; }
    void setTotalOpenTreasure(int value) { totalOpenTreasure = value; }
    int getPreDrawItem() const { return preDrawItem; }
    void setPreDrawItem(int value) { preDrawItem = value; }

    // Copies the numbers and appends the source's drawn items to this record's list.
    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const;
};

class MessageAdventure : public AbstractContent {
public:
    int missionId = 0;
    int foodLeft = 0;
    int startMapId = 0;
    int randomSeedId = 0;
    std::vector<int> dropItem;
    int energyLeft = 0;

    int getMissionId() const { return missionId; }
    void setMissionId(int value) { missionId = value; }
    int getFoodLeft() const { return foodLeft; }
    void setFoodLeft(int value) { foodLeft = value; }
    int getStartMapId() const { return startMapId; }
    void setStartMapId(int value) { startMapId = value; }
    int getRandomSeedId() const { return randomSeedId; }
    void setRandomSeedId(int value) { randomSeedId = value; }
    void setEnergyLeft(int value) { energyLeft = value; }

    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const;
};

// The outcome of upgrading one item of type Item (GameEquip or GameWeapon).
template <class Item>
class MessageUpgrade : public AbstractContent {
public:
    std::shared_ptr<Item> item = std::make_shared<Item>();
    double coinLeft = 0;
    int totalCoinSpent = 0;
    double gemLeft = 0;
    int totalGemSpent = 0;
    int specialUpgradeFlag = 0;
    int introStep = 0;

    double getCoinLeft() const { return coinLeft; }
    void setCoinLeft(double value) { coinLeft = value; }
    int getTotalCoinSpent() const { return totalCoinSpent; }
    void setTotalCoinSpent(int value) { totalCoinSpent = value; }
    double getGemLeft() const { return gemLeft; }
    void setGemLeft(double value) { gemLeft = value; }
    int getTotalGemSpent() const { return totalGemSpent; }
    void setTotalGemSpent(int value) { totalGemSpent = value; }
    int getSpecialUpgradeFlag() const { return specialUpgradeFlag; }
    void setSpecialUpgradeFlag(int value) { specialUpgradeFlag = value; }
    int getIntroStep() const { return introStep; }
    void setIntroStep(int value) { introStep = value; }

    // The item becomes a new copy of the source's item; then the numbers are copied.
    void copyFrom(const IContent* copyTarget) override {
        const auto* other = dynamic_cast<const MessageUpgrade*>(copyTarget);
        if (other == nullptr) return;
        item = std::make_shared<Item>();
        if (other->item) item->copyFrom(other->item.get());
        coinLeft = other->coinLeft;
        totalCoinSpent = other->totalCoinSpent;
        gemLeft = other->gemLeft;
        totalGemSpent = other->totalGemSpent;
        specialUpgradeFlag = other->specialUpgradeFlag;
        introStep = other->introStep;
    }
    // The held item's class name, then the numbers in field order.
    std::string toString() const;
};

class MessageUpgradeEquip : public MessageUpgrade<GameEquip> {
public:
    std::shared_ptr<GameEquip>& getEquip() { return item; }
    void setEquip(std::shared_ptr<GameEquip> value) { item = std::move(value); }
};

class MessageUpgradeWeapon : public MessageUpgrade<GameWeapon> {
public:
    std::shared_ptr<GameWeapon>& getWeapon() { return item; }
    void setWeapon(std::shared_ptr<GameWeapon> value) { item = std::move(value); }
};

// One value with two tags.
template <class T>
struct DataWrapper {
    std::string type;
    std::string subType;
    T data;
    DataWrapper(std::string type, std::string subType, T data)
        : type(std::move(type)), subType(std::move(subType)), data(std::move(data)) {}
};

// A yes-or-no flag that can be shared.
class BoolWrapperClass {
public:
    void SetTure() { isTrue_ = true; }
    void Reset() { isTrue_ = false; }
    bool GetState() const { return isTrue_; }

private:
    bool isTrue_ = false;
};

// A heading for a field in the editor's inspector; it has no effect at run time.
struct SeparatorAttribute {
    std::string title;
    SeparatorAttribute() = default;
    explicit SeparatorAttribute(std::string title) : title(std::move(title)) {}
};
