#pragma once
// The treasure-box choice after a time-attack run: one box more than the stars earned, each drawn
// from a pool of box tiers that grows with the stars and, by chance, with the run's area; the
// box the player picks is kept in the first free treasure slot, to be opened from the home
// screen. It opens only while a slot is free; a pick with every slot taken shows why nothing
// is kept.
#include <array>
#include <vector>

#include "battle/effects/SuperBoxData.h"
#include "data/profile/UserProfile.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"

class QV_SelectDrawTreasureBox final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SelectDrawTreasureBox";
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr int kBoxCount = 4;
    static constexpr int kTreasureSlots = 4;
    // "Pick one of <VALUE> boxes for <STAR> stars", and "every slot is full".
    static constexpr int kTitleText = 110071;
    static constexpr int kSlotsFullText = 110084;
    static constexpr float kCloseAfterPick = 1.0f;
    static constexpr float kSaveAfterPick = 1.0f;
    static constexpr float kDestroyDelay = 0.18f;
    // Box ids by tier 1 to 5, one of each family (coins, gems, gear, scrolls, runes).
    static constexpr std::array<std::array<int, 5>, 5> kTierBoxes{{
        {10501, 10506, 10511, 10516, 10521},
        {10502, 10507, 10512, 10517, 10522},
        {10503, 10508, 10513, 10518, 10523},
        {10504, 10509, 10514, 10519, 10524},
        {10505, 10510, 10515, 10520, 10525},
    }};

    static void RegisterTemplate();
    // The live choice, made from its template when there is none.
    static QV_SelectDrawTreasureBox* instance();
    // The live choice, without making one.
    static QV_SelectDrawTreasureBox* Live();

    // The box ids the boxes are drawn from for `stars`: the tiers the stars give, and the higher
    // tiers each won by a roll of the run's area against a draw of 0 to 3.
    static std::vector<int> BoxPool(int stars);
    // The first slot key of 0 to 3 the profile has no box in, or -1.
    static int FirstFreeSlot(const UserProfile& profile);

    eng::Handle<eng::Animation> animations;
    eng::Handle<FontPro> title;
    std::array<eng::Handle<SuperBoxData>, kBoxCount> boxs;
    bool isSelected = false;
    // the stars it was set up with (-1 before), and the boxes on offer, one per shown slot
    int stars = -1;
    std::vector<SaveTreasureBoxClass> offered;

    // Fills and shows stars + 1 boxes (1 to 4).
    void SetupData(int starCount);
    // The pick of box `index`: the first pick only.
    void ChooseBox(int index);
    void OnClickClose();

protected:
    void OnDestroy() override;

private:
    bool closing_ = false;
};
