#pragma once
// The raid page: a row per normal or dark area; a cleared area's row pays the loot of a run of
// it at once, without playing it: free once a day, twice more for a video, then not until the
// day's reset. The row of the area in play shows how far that area has come.
#include <vector>

#include "data/content/GameItem.h"
#include "data/types/RaidBtnType.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

class QV_Raid;

class QV_RaidCell final : public eng::Behaviour {
public:
    eng::Handle<FontPro> raidTimes;
    eng::Handle<FontPro> areaId;
    eng::Handle<eng::GameObject> adsObj;
    eng::Handle<eng::GameObject> gemObj;
    eng::Handle<eng::GameObject> lockObj;
    eng::Handle<eng::GameObject> lockObj2;
    eng::Handle<eng::GameObject> lockObj3;
    eng::Handle<FontPro> lock2Progress;
    int myAreaId = 0;
    bool isDark = false;
    RaidBtnType _raidBtnType = RaidBtnType::Locked;
    eng::Handle<QV_Raid> page;

    void FillInfo(bool dark, int area);
    // The row's button: raids, or tells why not.
    void OnClickRaid();
};

class QV_Raid final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Raid";
    static constexpr int kNormalAreas = 14;
    static constexpr int kDarkAreas = 10;
    static constexpr int kTitleText = 240001;
    static constexpr int kAreaText = 2101;
    static constexpr int kClearAreaText = 2009;
    static constexpr int kNoRaidText = 110090;
    static constexpr float kCloseSeconds = 0.2f;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_Raid* instance();
    static bool IsOpen();

    eng::Handle<eng::Image> landscapeImage1;
    eng::Handle<eng::GameObject> NormalModePage;
    eng::Handle<eng::GameObject> DarkModePage;
    std::vector<eng::Handle<QV_RaidCell>> normalCell;
    std::vector<eng::Handle<QV_RaidCell>> darkCell;
    eng::Handle<FontPro> ChangeTitle;
    eng::Handle<FontPro> Gems;
    bool isDark = false;
    eng::Button* closeButton = nullptr;

    // The raid state of an area in the mode the hub is in (dark or not).
    static RaidBtnType CheckRaidType(int area);
    // Cleared areas of both modes (best stage at the area's last) become raidable.
    static void RegisterClearedAreas();
    // The loot of one raid of the area, in the order it is granted: gear, materials, runes, hero
    // shards, then the coins (merged into a coin entry when there is one).
    static std::vector<GameItemPtr> RaidReward(int area, bool dark);

    void Setup(bool dark);
    void SetNormal();
    void SetDark();
    // Pays one raid of the area and counts it.
    void RaidMission(int area);
    void RefreshGems();
    void OnClickClose();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fill(std::vector<eng::Handle<QV_RaidCell>>& cells, int count, bool dark);
    bool hid_ = false;
};
