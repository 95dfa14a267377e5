// The banner's objects, drawn from plain quads and labels: four groups along the top edge of the
// home canvas, each centred in a quarter of its width, so that the strip fits a 16:9 landscape
// window and a portrait one alike (the canvas is scaled from a 1280 x 720 layout).
#include <string>

#include "platform/anim/AnimatorController.h"
#include "data/text/FontPro.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

namespace pl = popup_layout;
using eng::Color;
using eng::RectTransform;
using eng::Vector2;

constexpr float kStripHeight = 96.0f;
// a quarter of the narrowest canvas, a tall phone held upright (about 160 units)
constexpr float kGroupWidth = 156.0f;

const Color kStrip(0.08f, 0.09f, 0.16f, 0.85f);
const Color kSlot(0.0f, 0.0f, 0.0f, 0.55f);
// The coin, gem and energy colours also go to the icon templates, from which ShootIcon copies them
// to the icons in flight.
const Color kCoin(1.0f, 0.8f, 0.15f);
const Color kGem(0.75f, 0.35f, 1.0f);
const Color kEnergy(0.35f, 0.9f, 0.35f);
const Color kExp(0.3f, 0.7f, 1.0f);

FontPro* Label(RectTransform* rect, float size, eng::TextAnchor alignment, const std::string& text) {
    auto* label = rect->gameObject()->AddComponent<FontPro>();
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(Color::white());
    label->SetText(text);
    return label;
}

// A bar that fills from the left over a dark slot.
eng::Image* Bar(RectTransform* parent, const std::string& name, Vector2 offset, Vector2 size, Color color) {
    RectTransform* slot = pl::Place(name + "Slot", parent, {0.5f, 0.5f}, offset, size);
    pl::AddImage(slot, kSlot);
    // Stretched over the slot, so a fill amount of 1 covers the slot exactly and the fraction set
    // by the banner is a share of its width.
    eng::Image* fill = pl::AddImage(pl::Stretch(name, slot), color);
    fill->SetType(eng::ImageType::Filled);
    fill->SetFillMethod(eng::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(1.0f);
    return fill;
}

// A counter's icon with the hidden template the flying icons are copied from on top of it;
// the icons land at the template's place.
HomeCollectItem* IconTemplate(RectTransform* group, const std::string& name, Vector2 offset, Color color,
                              ItemType type) {
    pl::AddImage(pl::Place(name + "Icon", group, {0.5f, 0.5f}, offset, {36, 36}), color);
    // The holder stays active while the template inside it is hidden. Flying icons are created
    // under this holder, so they show although the template does not, and the position {0, 0} they
    // return to is the centre of the counter's icon.
    RectTransform* holder = pl::Place(name + "Flying", group, {0.5f, 0.5f}, offset, {36, 36});
    RectTransform* icon = pl::Place(name + "Ref", holder, {0.5f, 0.5f}, {0, 0}, {32, 32});
    auto* item = icon->gameObject()->AddComponent<HomeCollectItem>();
    item->mainIcon = pl::AddImage(icon, color);
    item->itemType = type;
    icon->gameObject()->SetActive(false);
    return item;
}

RectTransform* Group(RectTransform* strip, const std::string& name, float quarter) {
    // Centres groups 0 to 3 at 0.125, 0.375, 0.625 and 0.875 of the strip's width, the middles of
    // its quarters. The group width is fixed, so a wider window adds gaps and does not stretch the
    // groups.
    RectTransform* group = pl::Place(name, strip, {0.125f + 0.25f * quarter, 0.5f}, {0, 0}, {kGroupWidth, kStripHeight - 12});
    return group;
}

// A trigger leads to its page from whatever state is current, so five transitions do the work of
// twenty between pairs of pages. The layout bools are parameters only; no transition tests them.
std::shared_ptr<eng::AnimatorController> BannerController() {
    using Param = eng::AnimatorControllerParameterType;
    auto controller = std::make_shared<eng::AnimatorController>("HomeTopBanner");
    for (const char* page : {"1", "2", "3", "4", "5"}) controller->AddParameter(page, Param::Trigger);
    controller->AddParameter("ipad", Param::Bool);
    controller->AddParameter("noipad", Param::Bool);
    auto& base = controller->AddLayer("Base Layer");
    // Added ahead of the loop so that it is the layer's first state; the loop finds it by name and
    // gives it just its transition.
    base.AddState("Page2", eng::AnimationClipData::Make("HomeTopBanner_Page2", 0.25f));
    for (const char* page : {"1", "2", "3", "4", "5"}) {
        const std::string state = std::string("Page") + page;
        if (!base.FindState(state)) base.AddState(state, eng::AnimationClipData::Make("HomeTopBanner_" + state, 0.25f));
        // With self-transitions off, a trigger for the page already shown does not start its clip
        // again.
        base.AddAnyStateTransition(state).If(page).CanTransitionToSelf(false);
    }
    return controller;
}

}  // namespace

// Builds and wires the objects without reading the profile: until the banner is filled, the labels
// show placeholders such as 0/0 and the bars are full. The handles stored here are how Fill and
// Landed find their targets.
HomeTopBanner* BuildTopBanner(eng::Transform* parent) {
    eng::GameObject* root = eng::GameObject::Create("HomeTopBanner", parent);
    auto* rootRect = root->UseTransform<RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    auto* banner = root->AddComponent<HomeTopBanner>();
    banner->AniController = root->AddComponent<eng::Animator>(BannerController());

    // the strip along the top edge, as wide as the window
    RectTransform* strip = pl::Place("Strip", root->transform(), {0.5f, 1.0f}, {0, -kStripHeight / 2}, {0, kStripHeight});
    // The anchors are now spread over the parent's width, so size and position are set again. A
    // width of 0 then means exactly the parent's width, and -48 is half the strip's height below
    // the top edge.
    strip->SetAnchors({0, 1}, {1, 1});
    strip->SetSizeDelta({0, kStripHeight});
    strip->SetAnchoredPosition({0, -kStripHeight / 2});
    pl::AddImage(strip, kStrip);
    banner->holder = strip;
    // The click listeners hold this handle, not the raw pointer, so a click that comes after the
    // banner is gone does nothing.
    eng::Handle<HomeTopBanner> self = banner;

    // account level: a badge with the level, the experience bar and its percentage
    RectTransform* level = Group(strip, "Level", 0);
    // Offsets are from the group's centre, which has 78 units on each side: the badge covers -76
    // to -28 and the bar -22 to 74, so they neither overlap nor leave the group.
    RectTransform* badge = pl::Place("LevelBadge", level, {0.5f, 0.5f}, {-52, 0}, {48, 48});
    pl::AddImage(badge, kExp);
    banner->mainLevel = Label(pl::Stretch("MainLevel", badge), 26, eng::TextAnchor::MiddleCenter, "1");
    banner->mainLevelExpBar = Bar(level, "MainLevelExpBar", {26, -10}, {96, 16}, kExp);
    banner->ExpValue = Label(pl::Place("ExpValue", level, {0.5f, 0.5f}, {26, 14}, {96, 26}), 20,
                             eng::TextAnchor::MiddleCenter, "0%");
    // Transparent and as wide as the group, so a press on the badge, the bar or the percentage
    // counts.
    eng::Button* expButton = pl::AddButton(pl::Place("ExpButton", level, {0.5f, 0.5f}, {0, 0}, {kGroupWidth, 60}),
                                           Color(0, 0, 0, 0));
    expButton->onClick.AddListener([self] { if (self) self->PressExp(); });
    // The same number as the bar's width above; change both together.
    banner->expBarLength = 96;

    // energy: icon, bar with "now/max" over it, the count-down under it and the "+" button
    RectTransform* energy = Group(strip, "Energy", 1);
    banner->energyRef = IconTemplate(energy, "Energy", {-60, 0}, kEnergy, ItemType::EnergyBar);
    banner->energyBar = Bar(energy, "EnergyBar", {0, 8}, {88, 24}, kEnergy);
    banner->energy = Label(pl::Place("EnergyValue", energy, {0.5f, 0.5f}, {0, 8}, {88, 28}), 20,
                           eng::TextAnchor::MiddleCenter, "0/0");
    RectTransform* countDown = pl::Place("EnergyCountDown", energy, {0.5f, 0.5f}, {0, -20}, {88, 24});
    // 05:00 is one whole wait of kEnergySeconds. The label is also handed to the count-down,
    // through which Fill writes the first value at once.
    auto* countDownLabel = Label(countDown, 18, eng::TextAnchor::MiddleCenter, "05:00");
    banner->energyCountDown = countDown->gameObject()->AddComponent<QV_CountDown>();
    banner->energyCountDown->label = countDownLabel;
    countDown->gameObject()->SetActive(false);
    eng::Button* plus = pl::AddButton(pl::Place("EnergyPlus", energy, {0.5f, 0.5f}, {62, 8}, {28, 28}),
                                      Color(0.2f, 0.65f, 0.2f), "+");
    plus->onClick.AddListener([self] { if (self) self->PressEn(); });
    banner->energyPunch = banner->energy->gameObject()->AddComponent<SelfPunchUI>();
    banner->energyBarLength = 88;

    // coins and gems: icon and count, each leading to the shop page
    struct Counter {
        const char* name;
        float quarter;
        Color color;
        ItemType type;
    };
    for (const Counter& c : {Counter{"Coin", 2, kCoin, ItemType::Coin}, Counter{"Gem", 3, kGem, ItemType::GameGem}}) {
        RectTransform* group = Group(strip, c.name, c.quarter);
        pl::AddImage(pl::Place(std::string(c.name) + "Slot", group, {0.5f, 0.5f}, {14, 0}, {124, 40}), kSlot);
        HomeCollectItem* ref = IconTemplate(group, c.name, {-58, 0}, c.color, c.type);
        FontPro* value = Label(pl::Place(std::string(c.name) + "Value", group, {0.5f, 0.5f}, {18, 0}, {100, 36}), 24,
                               eng::TextAnchor::MiddleCenter, "0");
        auto* punch = value->gameObject()->AddComponent<SelfPunchUI>();
        eng::Button* button = pl::AddButton(pl::Place(std::string(c.name) + "Button", group, {0.5f, 0.5f}, {0, 0},
                                                      {kGroupWidth, 60}),
                                            Color(0, 0, 0, 0));
        // Landed compares the stored templates to tell the counters apart, so each must be stored
        // with its own value label.
        if (c.type == ItemType::Coin) {
            banner->coinRef = ref;
            banner->coinValue = value;
            banner->coinPunch = punch;
            // The holder, not the template, since the template itself is inactive.
            banner->coinTarget = ref->transform()->parent()->gameObject();
            button->onClick.AddListener([self] { if (self) self->PressCoin(); });
        } else {
            banner->gemRef = ref;
            banner->gemValue = value;
            banner->gemPunch = punch;
            banner->gemTarget = ref->transform()->parent()->gameObject();
            button->onClick.AddListener([self] { if (self) self->PressGem(); });
        }
    }
    banner->energyTarget = banner->energyRef->transform()->parent()->gameObject();
    return banner;
}
