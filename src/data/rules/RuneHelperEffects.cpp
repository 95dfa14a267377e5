// The summed effects of the worn runes: built from the profile at the installs, read by every
// battle rule.
#include <algorithm>
#include <array>

#include "data/content/RuneData.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "data/rules/RuneHelper.h"
#include "data/rules/RuneHelperRows.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

// Replaced whole by InstallRuneEffectToPlayer and read by GetRuneAffectValue, so a rune put on or
// taken off counts only after the next install.
RuneAffectClass RuneHelper::PlayerRuneClass;

namespace {

// The flag exists for its initializer, which registers the function that sets the record back to a
// fresh one.
const bool kRuneClassReset = eng::StaticReset::Add([] { RuneHelper::PlayerRuneClass = RuneAffectClass(); });

// Adds a value to the running sum of one effect; a kind for which Field returns null is skipped.
void Add(RuneAffectClass& sums, RuneAffectType kind, float value) {
    if (kind == rune_rows::kAddsNothingMore) return;
    if (float* field = sums.Field(static_cast<int>(kind))) *field += value;
}

// The kinds read out as summed, in their stat's units; every other kind is read as a fraction.
constexpr RuneAffectType kFlatKinds[] = {
    RuneAffectType::MeleeDamage,         RuneAffectType::MagicDamage,          RuneAffectType::Hp,
    RuneAffectType::ReduceMeleeDamage,   RuneAffectType::ReduceMagicDamage,    RuneAffectType::FireDamage,
    RuneAffectType::ToxicDamage,         RuneAffectType::LightningDamage,      RuneAffectType::DamageToEnemy,
    RuneAffectType::DamageToBoss,        RuneAffectType::RedHeartHeal,         RuneAffectType::BloodThirstSkillHeal,
    RuneAffectType::RejuvenationHealFaster, RuneAffectType::EmblemStart,       RuneAffectType::HeadShotAfterHeal,
    RuneAffectType::LevelUpAddHp,        RuneAffectType::ReviveTwoTimes,       RuneAffectType::NoGetHitAddHp,
};
static_assert(std::size(kFlatKinds) == 18);

// Turns the list into a table indexed by effect kind, so a read-out needs one look-up instead of a
// search. It is built at compile time, where an index outside the array stops the build.
constexpr std::array<bool, kRuneAffectTypeCount> MakeReadsFlat() {
    std::array<bool, kRuneAffectTypeCount> flat{};
    for (RuneAffectType kind : kFlatKinds) flat[static_cast<std::size_t>(kind)] = true;
    return flat;
}
constexpr auto kReadsFlat = MakeReadsFlat();

}  // namespace

// Main and sub values end up in the same sums: a main kind 1 worth 7 and an AllAttack_Percent
// worth 3.5 give 10.5 in both MeleeDamage_Percent and MagicDamage_Percent.
RuneAffectClass RuneHelper::ReturnPlayerRuneClass(const std::map<int, RuneData>& runes) {
    RuneAffectClass sums;
    for (const auto& [slot, rune] : runes) {
        if (const auto* main = rune_rows::FindMainRow(static_cast<int>(rune.MainRune))) {
            Add(sums, main->adds, rune.MainRuneValue);
            Add(sums, main->alsoAdds, rune.MainRuneValue);
        }
        if (rune.SubRuneValue.size() < rune.SubRune.size()) {
            // no writer makes such a rune; the sub kinds without a value add nothing
            eng::Log::Warning(eng::Format("RuneHelper: rune in slot {0} (bag {1}) has {2} sub kinds but {3} values",
                                          slot, rune.bagId, rune.SubRune.size(), rune.SubRuneValue.size()));
        }
        // The shorter of the two lists bounds the loop, so neither is read past its end.
        const std::size_t subs = std::min(rune.SubRune.size(), rune.SubRuneValue.size());
        for (std::size_t i = 0; i < subs; ++i) {
            const auto* row = rune_rows::FindSubRow(rune.SubRune[i]);
            if (row == nullptr) continue;
            Add(sums, row->adds, rune.SubRuneValue[i]);
            Add(sums, row->alsoAdds, rune.SubRuneValue[i]);
        }
    }
    return sums;
}

void RuneHelper::InstallRuneEffectToPlayer() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        eng::Log::Warning("RuneHelper: no profile to read the worn runes from; no rune counts");
        // Clears the record so that the effects of an earlier install do not stay in force.
        PlayerRuneClass = RuneAffectClass();
        return;
    }
    PlayerRuneClass = ReturnPlayerRuneClass(profile->myEquipRune);
}

float RuneHelper::GetRuneAffectValue(int kind) {
    const float* field = PlayerRuneClass.Field(kind);
    if (field == nullptr) return 0.0f;
    // A sum of 10.5 reads as 0.105 in a percentage kind and as 10.5 in a flat one. The table
    // itself checks no bounds, so the null test on Field has to come first.
    return kReadsFlat[static_cast<std::size_t>(kind)] ? *field : *field / 100.0f;
}
