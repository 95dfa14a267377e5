// The meters' objects. The canvas above them is scaled from a 1280 x 720 layout, so even a phone
// held upright leaves some 700 units of width: the meter takes 300 of them in the middle of the
// top edge and the counter 150 at the left, lower down, clear of the corner's buttons.
#include "screens/battle_ui/BattleMetersLayout.h"

#include <string>

#include "data/text/FontPro.h"
#include "platform/core/Resources.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

namespace pl = popup_layout;
using eng::Color;
using eng::RectTransform;
using eng::Vector2;

constexpr float kMeterWidth = 300.0f;
constexpr float kBarHeight = 18.0f;
constexpr float kCounterWidth = 150.0f;

const Color kSlot(0.0f, 0.0f, 0.0f, 0.55f);
const Color kExp(0.3f, 0.75f, 1.0f);
const Color kCoin(1.0f, 0.8f, 0.15f);
const Color kTimer(1.0f, 1.0f, 1.0f);
const Color kBlock(0.0f, 0.0f, 0.0f, 0.0f);

constexpr const char* kFlyCoinPath = "DontDestroy/BattleUI/FlyCoin";

FontPro* Label(RectTransform* rect, float size, eng::TextAnchor alignment, const std::string& text) {
    auto* label = rect->gameObject()->AddComponent<FontPro>();
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(Color::white());
    label->SetText(text);
    return label;
}

// A rectangle hanging from the parent's top edge, its centre `offset` below the anchor point.
RectTransform* Top(const std::string& name, eng::Transform* parent, float anchorX, Vector2 offset, Vector2 size) {
    return pl::Place(name, parent, {anchorX, 1.0f}, offset, size);
}

// one flying coin, made hidden: the counter shows each copy once it is placed
eng::Prefab FlyCoin() {
    return eng::Prefab(
        kFlyCoinPath,
        [](eng::GameObject& root) {
            auto* rect = root.UseTransform<RectTransform>();
            rect->SetSizeDelta({28, 28});
            pl::AddImage(rect, kCoin);
        },
        false);
}

}  // namespace

QV_BattleExpMeter* BuildExpMeter(eng::Transform* parent) {
    RectTransform* root = Top("QV_BattleExpMeter", parent, 0.5f, {0, -44}, {kMeterWidth, 64});
    auto* meter = root->gameObject()->AddComponent<QV_BattleExpMeter>();

    RectTransform* display = pl::Stretch("display", root);
    meter->display = display->gameObject();
    RectTransform* animated = pl::Stretch("animationObject", display);
    meter->animationObject = animated->gameObject();

    // the level over the left end of the bar, the bar under the whole width
    meter->lvLabel = Label(pl::Place("lvLabel", animated, {0.0f, 1.0f}, {60, -14}, {120, 28}), 22,
                           eng::TextAnchor::MiddleLeft, QV_BattleExpMeter::LevelText(1, false));
    RectTransform* slot = pl::Place("expBarSlot", animated, {0.5f, 0.0f}, {0, 16}, {kMeterWidth, kBarHeight});
    pl::AddImage(slot, kSlot);
    eng::Image* bar = pl::AddImage(pl::Stretch("expBar", slot), kExp);
    bar->SetType(eng::ImageType::Filled);
    bar->SetFillMethod(eng::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0.0f);
    meter->expBar = bar;

    // the modes' counters under the bar: a timer with its icon, and the enemies left
    RectTransform* timer = pl::Place("timerLabel", root, {0.5f, 0.0f}, {10, -18}, {140, 30});
    meter->timerLabel = Label(timer, 24, eng::TextAnchor::MiddleCenter, "");
    meter->timerIconLabel = pl::AddImage(pl::Place("timerIconLabel", timer, {0.0f, 0.5f}, {-14, 0}, {24, 24}), kTimer);
    timer->gameObject()->SetActive(false);
    RectTransform* enemies = pl::Place("enemyLabel", root, {0.5f, 0.0f}, {0, -50}, {160, 28});
    meter->enemyLabel = Label(enemies, 22, eng::TextAnchor::MiddleCenter, "");
    enemies->gameObject()->SetActive(false);

    // a clear cover over the bar while a level-up waits for its choice
    RectTransform* block = pl::Stretch("block", root);
    pl::AddImage(block, kBlock);
    meter->block = block->gameObject();

    meter->ResetData();
    return meter;
}

QV_CoinMeter* BuildCoinMeter(eng::Transform* parent) {
    RectTransform* root = Top("QV_CoinMeter", parent, 0.0f, {kCounterWidth / 2 + 12, -100}, {kCounterWidth, 44});
    auto* counter = root->gameObject()->AddComponent<QV_CoinMeter>();
    pl::AddImage(pl::Stretch("CoinSlot", root), kSlot);
    RectTransform* icon = pl::Place("CoinIcon", root, {0.0f, 0.5f}, {24, 0}, {32, 32});
    pl::AddImage(icon, kCoin);
    counter->CoinIcon = icon;
    counter->coinLabel = Label(pl::Place("coinLabel", root, {0.0f, 0.5f}, {48 + 46, 0}, {92, 40}), 26,
                               eng::TextAnchor::MiddleLeft, "0");
    counter->FlyCoin_Pf = FlyCoin();
    return counter;
}
