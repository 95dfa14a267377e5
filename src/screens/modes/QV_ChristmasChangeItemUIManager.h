#pragma once
// The Christmas tower page: the tower page in Christmas dress (its own best floor, the Christmas
// points on its labels) and an exchange shop of ten cells priced in Christmas points (item
// 10012, carried in the hero's bag), bought as often as the points allow; once a day a video
// gives 50 points and one cell's reward at random.
#include <array>
#include <vector>

#include "data/content/GameItem.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

class QV_ItemIcon;

// One exchange cell.
class QV_ChristmasChangeItemUI final : public eng::Behaviour {
public:
    eng::Handle<QV_ItemIcon> itemIcon;
    eng::Handle<FontPro> itemCost;
    GameItemPtr _item;
    int _cost = 0;

    void FillData(int itemId, int amount, int price);
    // Buys the cell's reward when the points suffice; nothing happens otherwise. What was granted.
    std::vector<GameItemPtr> OnClickBuy();
};

class QV_ChristmasChangeItemUIManager final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_ChristmasTower";
    // "Christmas Tower".
    static constexpr int kTitleText = 240004;
    static constexpr int kPointsId = 10012;
    static constexpr int kRandomScrolls = 30000;
    static constexpr int kVideoPoints = 50;
    static constexpr int kCells = 10;

    struct Offer {
        int itemId;
        int amount;
        int price;
    };
    static constexpr std::array<Offer, kCells> kOffers = {{{10000, 1000, 100},
                                                          {30000, 10, 200},
                                                          {10009, 10, 200},
                                                          {30007, 10, 300},
                                                          {10010, 1, 300},
                                                          {10031, 1, 500},
                                                          {10057, 1, 500},
                                                          {10058, 1, 500},
                                                          {10020, 1, 500},
                                                          {10021, 1, 1500}}};

    eng::Handle<FontPro> title;
    std::array<eng::Handle<QV_ChristmasChangeItemUI>, kCells> items{};
    eng::Handle<FontPro> christmasItem;
    eng::Handle<eng::GameObject> CanSeeBtn;
    eng::Handle<eng::GameObject> CannotSeeBtn;
    eng::Handle<FontPro> cannotSeeText;
    eng::Handle<eng::GameObject> shop;
    DateTime refreshTime;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_ChristmasChangeItemUIManager* instance();
    static bool IsOpen();
    // Switches the tower page to the Christmas tower and fills the cells; the missions page
    // calls it.
    void Setup();
    void Refresh();
    void OnClickGetPoint();
    // The video's reward: 50 points and a random cell's item, once a day. What was granted.
    std::vector<GameItemPtr> GrantVideoReward();
    // The tower page of the Christmas tower.
    void OnClickTower();
    void EnterPage2();
    void ExitPage2();
    void ExitPage();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Lay(eng::GameObject& root, QV_ChristmasChangeItemUIManager* page);
    bool hid_ = false;
};
