// The HUD's small labels: a rival name drawn at random each time its label shows, the same on
// both labels, and the kill count's pop.
#include "screens/battle_ui/HudLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "data/content/StaticPlayerIconData.h"
#include "data/profile/SimNames.h"
#include "platform/anim/AnimationClip.h"
#include "support/TestWorld.h"

namespace {

// Taking the array by reference lets N be deduced, so the search covers the whole word table with
// no length passed. The match is exact, case included.
template <size_t N>
bool InList(const char* const (&words)[N], const std::string& word) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool IsTwoWordName(const std::string& name) {
    // A name passes with exactly one space and a listed word on either side of it. The npos test
    // comes first, so space + 1 is taken from a real position; "A B C" fails on the second find
    // and an empty name on the first.
    const size_t space = name.find(' ');
    if (space == std::string::npos || name.find(' ', space + 1) != std::string::npos) return false;
    return InList(kSimNameOneWords, name.substr(0, space)) && InList(kSimNameTwoWords, name.substr(space + 1));
}

TEST(RivalRandomName, EachShowingDrawsATwoWordNameWithOneSpaceOrAFakeNameOnBothLabels) {
    testing_support::TestWorld tw;
    StaticPlayerIconData::Init();
    const auto& fakes = StaticPlayerIconData::FakeName();
    ASSERT_FALSE(fakes.empty());
    eng::GameObject* object = eng::GameObject::Create("Rival");
    // The object is hidden before the component is added, so the labels are in place by the time
    // the loop first shows it.
    object->SetActive(false);
    auto* rival = object->AddComponent<RivalRandomName>();
    rival->font_Name = eng::GameObject::Create("Name", object->transform())->AddComponent<FontUI>();
    rival->font_Name2 = eng::GameObject::Create("Name2", object->transform())->AddComponent<FontUI>();

    int twoWords = 0, fake = 0;
    // A showing adds to one count or the other, so the two sum to 200. An even draw would give
    // about 100 of each form, and the floor of 50 leaves wide room for chance while still failing
    // if one form is hardly drawn.
    for (int showing = 0; showing < 200; ++showing) {
        object->SetActive(true);
        const std::string name = rival->font_Name->text();
        SCOPED_TRACE(name);
        EXPECT_EQ(rival->font_Name2->text(), name);
        if (IsTwoWordName(name)) {
            ++twoWords;
        } else {
            EXPECT_NE(std::find(fakes.begin(), fakes.end(), name), fakes.end()) << "neither form";
            ++fake;
        }
        // Hiding the object makes the next SetActive(true) a real change of state, and so a new
        // showing.
        object->SetActive(false);
    }
    EXPECT_GT(twoWords, 50);
    EXPECT_GT(fake, 50);
}

TEST(UIKillEffectHandler, WritesTheCountIntoBothTextsAndPlaysThePopFromItsStart) {
    testing_support::TestWorld tw;
    eng::GameObject* object = eng::GameObject::Create("KillEffect");
    auto* effect = object->AddComponent<UIKillEffectHandler>();
    effect->killCountText = eng::GameObject::Create("Count", object->transform())->AddComponent<eng::Text>();
    effect->killCountEffectText = eng::GameObject::Create("Pop", object->transform())->AddComponent<eng::Text>();
    auto* animation = object->AddComponent<eng::Animation>();
    // The clip lasts one second, so half a second after the first pop it is midway and a restart
    // can be told from a pop that simply runs on.
    animation->AddClip(eng::AnimationClipData::Make(UIKillEffectHandler::kClip, 1.0f));
    effect->uiAnimation = animation;

    effect->PlayEffect(12);
    EXPECT_EQ(effect->killCountText->text(), "12");
    EXPECT_EQ(effect->killCountEffectText->text(), "12");
    EXPECT_TRUE(animation->IsPlaying(UIKillEffectHandler::kClip));
    tw.RunSeconds(0.5f);
    effect->PlayEffect(13);
    EXPECT_EQ(effect->killCountText->text(), "13");
    // The state is asserted because the next line dereferences it. Its time must be back near 0;
    // without a rewind it would stand near 0.5.
    ASSERT_NE(animation->GetState(UIKillEffectHandler::kClip), nullptr);
    EXPECT_NEAR(animation->GetState(UIKillEffectHandler::kClip)->time(), 0.0f, 1e-4f);
}

}  // namespace
