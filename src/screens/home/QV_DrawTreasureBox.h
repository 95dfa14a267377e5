#pragma once
// The timed treasure box page: the four slots of the profile, one box opening at a time from its
// start stamp. A box whose time has run out pays its draws on a press, and its slot is freed.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/Selectable.h"
#include "data/content/GameItem.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_PopBase.h"

class QV_DrawTreasureBox final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_DrawTreasureBox";
    static constexpr int kSlots = 4;

    static void RegisterTemplate();
    static QV_DrawTreasureBox* instance();
    static bool IsOpen();

    // The slot whose box is opening, or -1.
    static int OpeningSlot();
    // The ticks at which the slot's box is ready, 0 when it is not opening or not in the table.
    static int64_t FinishTime(int slot);

    // The picture of the area the home backdrop shows, painted behind the slots.
    eng::Image* landscape = nullptr;
    std::array<FontPro*, kSlots> slotLabels{};
    std::array<eng::Button*, kSlots> slotButtons{};
    eng::Button* closeButton = nullptr;

    // Opens the page and refreshes its slots.
    void ShowPage();
    // Writes each slot's state: empty, waiting, the time left, or ready.
    void RefreshSlots();
    // A press on a slot: a waiting box starts opening when no other box is; a ready box pays.
    void PressSlot(int slot);
    // Starts the slot's box opening now; false when the slot is empty, already opening, or
    // another box is opening.
    bool StartOpening(int slot);
    // Pays the slot's box when its time has run out and frees the slot; the items paid.
    std::vector<GameItemPtr> Collect(int slot);
    void PressClose();

protected:
    void Awake() override;
    void Update() override { RefreshSlots(); }
    void OnDestroy() override;

private:
    bool hidHome_ = false;
};
