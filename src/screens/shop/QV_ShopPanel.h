#pragma once
// The shop page of the home pager: the black chest, free once a week and while the intro's first
// steps run, otherwise opened with a black key; every tenth opening at most gives a superior
// piece. What a draw wins lands in the bag and the profile is saved before the draw page plays,
// so a second press, a reopened page or a restart never pays a draw twice. The pack button shows
// that no pack is on sale.
#include <cstdint>
#include <vector>

#include "data/content/GameItem.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Selectable.h"

class QV_BuyChest;

class QV_ShopPanel final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_ShopPanel";
    static constexpr int kGreenKeyId = 10020;
    static constexpr int kBlackKeyId = 10021;
    // The black chest is free again this long after a free weekly opening.
    static constexpr int64_t kFreeBlackBoxTicks = 168 * kTicksPerHour;
    // Openings from one guaranteed superior piece to the next.
    static constexpr int kRareEvery = 10;
    // The intro's draw step and the ones before it open the chest for free.
    static constexpr int kFreeIntroStep = 2;
    // Texts of the page.
    static constexpr int kTitleText = 3451;
    static constexpr int kBlackChestText = 3452;
    static constexpr int kFreeText = 3453;
    static constexpr int kDrawText = 3454;
    static constexpr int kKeysText = 3455;
    static constexpr int kFreeAgainText = 3456;
    static constexpr int kPacksText = 3457;
    static constexpr int kNoPacksText = 3458;
    static constexpr int kNoKeyText = 3459;

    // How a black-chest opening was paid.
    enum class Payment { Refused, FreeByWeek, FreeByIntro, Keys };

    // The page in the home pager, or null outside the home scene.
    static QV_ShopPanel* Instance() { return instance_; }
    // Builds the page into its holder of the home pager.
    static QV_ShopPanel* Build(eng::Transform* holder);
    // Whether the shop tab shows its badge: a green or black chest free by time, a key for either
    // held, or the intro's first steps. A profile that cannot be read keeps the last answer
    // (logged), so a broken entry neither lights nor hides the badge.
    static bool HaveCaution();
    // Whether the next single opening of the black chest costs nothing.
    static bool BlackBoxFree();

    // Pays for `count` openings (a free one only for a single opening, else a key each), draws
    // them, puts them in the bag, counts the daily mission and saves. Empty when the openings
    // cannot be paid (nothing changes).
    static std::vector<GameItemPtr> DrawBlackBoxes(int count);
    // How the last call of DrawBlackBoxes was paid.
    static inline Payment lastPayment = Payment::Refused;

    // The pager moved to this page.
    void Setup();
    // The pager moved away from this page.
    void LeavePage();
    // The page was hidden: whatever it showed as new is seen.
    void TotalNotSeen();

    // The black chest's button: draws `count` chests and plays the draw page with the item won.
    // Ignored while a draw is showing.
    void PressBlackBox(int count);
    // The draw buttons work again (the draw page was closed).
    void AppearDrawBtn();
    // The pack button: shows that no pack is on sale.
    void PressPack();
    // Set from a draw until AppearDrawBtn; the page's buttons ignore presses meanwhile.
    bool isDrawing = false;

    eng::Handle<eng::Button> blackBoxButton;
    eng::Handle<FontPro> blackBoxCaption;
    eng::Handle<FontPro> keyCount;
    eng::Handle<FontPro> freeAgain;
    eng::Handle<FontPro> notice;
    eng::Handle<eng::Button> packButton;
    eng::Handle<eng::GameObject> packPanel;
    // The draw page, made on first use.
    eng::Handle<QV_BuyChest> Draw_Display;

protected:
    void Awake() override { instance_ = this; }
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OpenDrawPage(const GameItemPtr& item);
    int64_t shownSecond_ = -1;
    static inline bool lastCaution_ = false;
    static inline QV_ShopPanel* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance_ = nullptr;
        lastCaution_ = false;
        lastPayment = Payment::Refused;
    });
};
