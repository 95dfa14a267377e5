#pragma once
// Shared operations on the current profile.
#include <map>

#include <string>

#include "data/content/GameItem.h"
#include "platform/core/Resources.h"
#include "data/progress/QV_AchievementType.h"
#include "data/rules/QV_PassiveType.h"
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

#include "data/profile/QV_CountItem.h"
#include "data/profile/QV_TimeUtils.h"

class UserSetting;

namespace eng {
class RandomSource;
}

class HalvoUtils {
public:
    // ---- The current hero's bags, currencies, materials, passives and achievements ----
    // Lookups of entries that the start-up repair creates log an absent one and answer as for an
    // empty entry; lookups that create a missing entry never store one for an id the catalogue
    // lacks.

    // Ticks from now to the end of the day (week) of the roll-over mark; negative once past.
    static int64_t TimeToDayBreak();
    static int64_t TimeToWeekBreak();
    // Counts a gem item toward the gained-gems counter; the balance is not changed.
    static void CheckAddFreeGem(const GameItem& _gi);
    static int PlayerCoin();
    static int PlayerGem();
    static int PlayerEnergy();
    // The current hero's bags; an empty one when there is no hero record.
    static std::map<int, GameItemPtr>& GetItemSlot();
    static std::map<int, GameItemPtr>& GetGearSlot();
    static std::map<EquipmentType, int>& GetEquipSlot();
    static std::map<int, GameItemPtr>& GetHeroMap();
    // The bag's stack of an id; an empty catalogue copy is stored first when absent.
    static GameItemPtr GetItem(int _api);
    static int GetItemNumber(int _api);
    static GameItemPtr GetCurrentEq(EquipSlot _es);
    static GameItemPtr GetUsingHero();
    static bool IsThisItemCurrentEq(const GameItem& gameItem);
    // True when `amount` more would reach the largest stack the bag keeps of that id (the stack
    // cap, not only the catalogue's maximum, so a grant that passes is never clipped).
    static bool CheckItemOverMax(int id, int amount);
    static int GetMaterialIdByItemType(const GameItem& _gi);
    static GameItemPtr GetMaterialByItemType(const GameItem& _gi);
    static int GetMaterialAmountByItemType(const GameItem& _gi);
    static GameItemPtr GetMaterialByItemType_Clone(const GameItem& _gi);
    static int GetPassiveLv(QV_PassiveType _app);
    static int GetPassiveLv(int _id);
    static UserSetting* GetAchievementSetting(QV_AchievementType _aat);
    static double GetAchievementProgress(QV_AchievementType _aat);
    static int GetAchievementUnlockLv(QV_AchievementType _aat);
    static bool GetIsVip();

    // ---- Text and prompt helpers ----
    // Set by the regional edition's controller while its right-to-left mode is on.
    static bool regionalRightToLeft;

    // Counts toward the rate prompt (from the home banner) and opens it at the 3rd and every
    // 10th count on phones.
    static void ShowRateApp();
    static void RateTheApp();
    // The item cell's template, which the screens that show cells register under this path;
    // invalid when none is registered.
    static constexpr const char* kItemIconTemplatePath = "QVProject/QV_ItemIcon";
    static eng::Prefab GetItemIconPrefab();
    // Half a second later, the top notice of a skill just taken: its name and description, written
    // to the log, which is where this notice is shown.
    static void ShowGetSkillTop(int skillId);
    static std::string ColorTheText(const std::string& _text, const std::string& _color);
    // The remaining time (in ticks) as whole days "nD" and hours "nh", one hour added first.
    static std::string TimeInWord(int64_t _ts);
    static std::string GetEscapeSequence(char c);
    // A receipt's milliseconds since 1970 as a game-clock date; out of range gives 1970.
    static DateTime GetDateFromReceiptNum(int64_t _time);
    // A dollar price rewritten in rials; text that holds no number is logged and given back.
    static std::string changeMenaPrize(const std::string& _inc);
    static std::string FixPersianSingle(const std::string& _ans);
    static std::string FixPersianSingle_Editor(const std::string& _ans);
    static std::string SingleFixTest(const std::string& _ans);
    // Shaping reverses the text, so each closing colour tag comes before its opening tag: puts
    // them back in order. Text whose tags are in order comes back unchanged.
    static std::string FixPersianColorCode(const std::string& _ans);
    static void FixPersian(const std::map<int, std::string>&) {}
    static void PrintTextCode(const std::string&) {}
    static bool CheckVipCar() { return false; }

    // ---- Countdowns and counters ----
    // The value under the id. Every id is created at start-up; an absent one (or no profile) is
    // logged and reads as 0.
    static int64_t GetCountDownValue(QV_CountItem _apci);
    // Stores the value, adding the id when absent.
    static void SetCountDownValue(QV_CountItem _apci, int64_t _value);
    // Adds to the stored value; an absent id is logged and nothing changes.
    static void AddCountDownValue(QV_CountItem _apci, int64_t _value);

    // The index of a weighted pick: each index is chosen in proportion to its weight. When no
    // index can be chosen (all weights 0, or a draw of exactly the total) the fallback line is
    // logged and a uniform index is drawn. An empty list gives -1 (logged), which callers must
    // check. The forms without a source draw from the world's shared random source.
    static int GetRandomByPercent(std::span<const float> percent);
    static int GetRandomByPercent(std::span<const float> percent, eng::RandomSource& source);
    // A uniform roll from 1 to 100, both included.
    static int Throw100D();
    static int Throw100D(eng::RandomSource& source);
    // The same pick over the weights in the y of each entry.
    static int GetRandomByPercent(const std::vector<eng::Vector2>& _inc);
};
