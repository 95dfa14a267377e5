// A dropped piece of equipment: colours by rarity, a frame that widens to its name, a collider
// re-armed after a hundredth of a second.
#include <gtest/gtest.h>

#include "battle/combat/DropItemHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "data/text/RarityColor.h"

namespace {

// Puts the system on a fresh child object, so repeated calls for one drop give separate systems
// whose start colours can be checked apart.
eng::ParticleSystem* Particles(eng::GameObject& parent) {
    return eng::GameObject::Create("particles", parent.transform())->AddComponent<eng::ParticleSystem>();
}

TEST(DropItemHandler, GearParticlesTakeTheColoursOfTheItemsRarity) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* go = eng::GameObject::Create("drop");
    auto* drop = go->AddComponent<DropItemHandler>();
    for (int i = 0; i < 3; ++i) drop->gearParticles.push_back(Particles(*go));
    // Every list varies one channel of its own, so a wrong list shows as well as a wrong index.
    // Rare must pick entry 2: red 0.2 for lines, green 0.2 for ground, blue 0.2 for verticals.
    for (int k = 0; k < 6; ++k) {
        const float v = static_cast<float>(k) / 10;
        drop->lineColors.push_back({v, 0, 0, 1});
        drop->groundColors.push_back({0, v, 0, 1});
        drop->verticalColors.push_back({0, 0, v, 1});
    }
    drop->gameItem = std::make_shared<GameItem>();
    // a rarity above Heroic reads as Worn
    const std::pair<RarityType, int> cases[] = {
        {RarityType::Worn, 0}, {RarityType::Rare, 2}, {RarityType::Heroic, 5}, {RarityType::Heroic_2, 0}};
    // One drop serves all the cases, so a later setup has to overwrite earlier colours. The last
    // row proves it: the channels must fall from Heroic's 0.5 back to 0.
    for (auto [rarity, k] : cases) {
        SCOPED_TRACE(k);
        drop->gameItem->itemRarity = rarity;
        drop->Setup_ParticleColor();
        const float v = static_cast<float>(k) / 10;
        EXPECT_EQ(drop->gearParticles[0]->main.startColor, eng::Color(v, 0, 0, 1));
        EXPECT_EQ(drop->gearParticles[1]->main.startColor, eng::Color(0, v, 0, 1));
        EXPECT_EQ(drop->gearParticles[2]->main.startColor, eng::Color(0, 0, v, 1));
    }
}

TEST(DropItemHandler, SetupTintsThenWidensTheFrameToTheNameAndShowsTheIcon) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* canvas = eng::GameObject::Create("canvas")->AddComponent<eng::Canvas>();
    auto* go = eng::GameObject::Create("drop");
    auto* drop = go->AddComponent<DropItemHandler>();
    drop->lighting = Particles(*go);
    // The image hangs under the canvas and gets its RectTransform before the Image is added; the
    // size checks below read the frame through that transform.
    auto makeImage = [&](const char* name) {
        auto* image = eng::GameObject::Create(name, canvas->rectTransform());
        image->UseTransform<eng::RectTransform>();
        return image->AddComponent<eng::Image>();
    };
    drop->equipmentFrame = makeImage("frame");
    drop->equipmentIcon = makeImage("icon");
    drop->gameItem = std::make_shared<GameItem>();
    drop->Setup(static_cast<int>(RarityType::Legendary));
    EXPECT_EQ(drop->lighting->main.startColor, RarityColor::ConvertRarityToColor(RarityType::Legendary));
    // Must be checked before time runs: the icon is hidden straight after Setup and is visible
    // again once the 0.7 s below have passed.
    EXPECT_FALSE(drop->equipmentIcon->gameObject()->activeSelf());
    tw.RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(drop->equipmentFrame->rectTransform()->sizeDelta().y, DropItemHandler::kFrameHeight);
    // The height is a fixed constant, but the width follows the name, so it gets a lower bound
    // instead of an exact value.
    EXPECT_GE(drop->equipmentFrame->rectTransform()->sizeDelta().x, 20.0f);
    EXPECT_TRUE(drop->equipmentIcon->gameObject()->activeSelf());
}

TEST(DropItemHandler, RefreshedColliderComesBackAfterAHundredthOfASecond) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* go = eng::GameObject::Create("drop");
    auto* box = go->AddComponent<eng::BoxCollider>();
    auto* drop = go->AddComponent<DropItemHandler>();
    drop->RefreshCollider();
    EXPECT_FALSE(box->enabled());
    // A frame lasts 0.02 s, longer than the 0.01 s wait, so two frames are enough for the collider
    // to return.
    tw.RunFrames(2);
    EXPECT_TRUE(box->enabled());
}

}  // namespace
