#include "screens/pages/QV_HeroPage.h"

#include "data/content/GameItem.h"
#include "data/profile/HalvoUtils.h"

int QV_HeroPage::ReturnHeroShard(int _HeroID) {
    // the profile helpers hold the one rule: the upgrade material of a hero item is its piece
    GameItem hero;
    hero.itemId = _HeroID;
    hero.qv_itemType = QV_ItemType::Hero;
    return HalvoUtils::GetMaterialIdByItemType(hero);
}
