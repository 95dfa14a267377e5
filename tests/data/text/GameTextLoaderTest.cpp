/*
 * Builds label objects inside a TestWorld, fills the static language map and checks the text that
 * ends up on the label. MakeLoader sets an object up while it is inactive and wakes it last, and
 * waking is what makes the loader look its id up. Shown then reads the result back from whichever
 * text component the object has. The map, the refresh event and the edition flag are static, so a
 * test sets the ones it depends on before it wakes a label.
 */
#include "data/text/GameTextLoader.h"

#include <gtest/gtest.h>

#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "data/settings/GameSettings.h"
#include "data/profile/QV_PlayerPref.h"
#include "support/TestWorld.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"

using testing_support::TestWorld;
using Manager = GameLanguageManager;

namespace {

// Mesh goes with isTextMesh set. Rich and Plain are both read back through eng::Text, so a FontPro
// has to be found as one.
enum class Kind { Rich, Mesh, Plain };

// The language map must be filled before the call: the first test reads the text right after this
// returns, without running a frame.
GameTextLoader* MakeLoader(Kind kind, int id, const std::string& before = {}, bool upper = false) {
    auto* go = eng::GameObject::Create("Label");
    go->SetActive(false);  // filled in before it wakes, as a template's label is
    go->UseTransform<eng::RectTransform>();
    if (kind == Kind::Rich) go->AddComponent<FontPro>();
    if (kind == Kind::Mesh) go->AddComponent<eng::TextMesh>();
    if (kind == Kind::Plain) go->AddComponent<eng::Text>();
    auto* loader = go->AddComponent<GameTextLoader>();
    loader->languageIndex = id;
    loader->isTextMesh = kind == Kind::Mesh;
    loader->beforeWords = before;
    loader->isUpperCase = upper;
    go->SetActive(true);
    return loader;
}

// The mesh is looked for first. Otherwise an eng::Text must be there, as the pointer is used
// unchecked; MakeLoader adds one or the other for each Kind.
std::string Shown(GameTextLoader* loader) {
    auto* go = loader->gameObject();
    if (auto* mesh = go->GetComponent<eng::TextMesh>()) return mesh->text();
    return go->GetComponent<eng::Text>()->text();
}

}  // namespace

// One stored text, "A^b", becomes "A#b" on the rich label and keeps its caret on the other two.
// Upper case covers the prefix too: "Lv." and "A^b" give "LV.A#B".
TEST(GameTextLoader, EachLabelKindShowsItsTextWithItsOwnCaretRule) {
    struct Case {
        const char* name;
        Kind kind;
        std::string before;
        bool upper;
        std::string shown;
    } cases[] = {
        {"rich", Kind::Rich, "", false, "A#b"},          {"mesh", Kind::Mesh, "", false, "A^b"},
        {"plain", Kind::Plain, "", false, "A^b"},        {"rich lv", Kind::Rich, "Lv.", true, "LV.A#B"},
        {"mesh lv", Kind::Mesh, "Lv.", true, "LV.A^B"},  {"plain lv", Kind::Plain, "Lv.", false, "Lv.A^b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Manager::languageMap = {{7, "A^b"}};
        auto* loader = MakeLoader(c.kind, 7, c.before, c.upper);
        EXPECT_EQ(Shown(loader), c.shown);
    }
    // The sharp s stays as it is, since its usual capital is the two letters SS; accented Latin,
    // Cyrillic and Greek letters do change.
    EXPECT_EQ(GameTextLoader::ToUpperText("straße é ж ω"), "STRAßE É Ж Ω");
}

TEST(GameTextLoader, AMissingIdLeavesTheLabelAsItWas) {
    TestWorld tw;
    Manager::languageMap = {};
    auto* loader = MakeLoader(Kind::Rich, 424242);
    // Written after the loader has woken, so the refresh on the next line is what could overwrite
    // it.
    loader->GetComponent<FontPro>()->SetText("kept");
    loader->OnRefreshLanguage();
    EXPECT_EQ(Shown(loader), "kept");
}

TEST(GameTextLoader, EveryLabelFollowsALanguageChangeAndLeavesNoHandlerBehind) {
    TestWorld tw;
    Manager::InitText();
    auto* shown = MakeLoader(Kind::Plain, 1500);
    auto* hidden = MakeLoader(Kind::Plain, 1501);
    // The count of two below is read after a frame, so that the start as well as the enable has
    // had its turn.
    tw.RunFrames(1);
    EXPECT_EQ(Shown(shown), "Miss");
    EXPECT_EQ(Manager::OnRefreshLanguage.Count(shown), 2) << "the start and the enable each register";
    hidden->gameObject()->SetActive(false);
    // Disabling takes back one of the two registrations. The other one stays, which is why the
    // raise below still reaches the hidden label.
    EXPECT_EQ(Manager::OnRefreshLanguage.Count(hidden), 1);

    Manager::languageMap = {{1500, "Daneben"}, {1501, "Geblockt"}};
    Manager::OnRefreshLanguage.Raise();
    EXPECT_EQ(Shown(shown), "Daneben");
    EXPECT_EQ(Shown(hidden), "Geblockt") << "a disabled label is refilled as well";

    eng::Object::Destroy(shown->gameObject());
    eng::Object::Destroy(hidden->gameObject());
    // The frame lets the destruction be carried out before the handlers are counted.
    tw.RunFrames(1);
    EXPECT_EQ(Manager::OnRefreshLanguage.Count(shown), 0);
    EXPECT_EQ(Manager::OnRefreshLanguage.Count(hidden), 0);
    Manager::OnRefreshLanguage.Raise();  // nothing destroyed is called into
}

TEST(SuperTextTest, ListsTheTextsOnePerLine) {
    TestWorld tw;
    Manager::languageMap = {{1, "one"}, {2, "two"}};
    auto* go = eng::GameObject::Create("List");
    go->SetActive(false);
    go->UseTransform<eng::RectTransform>();
    auto* tester = go->AddComponent<SuperTextTest>();
    tester->textHere = go->AddComponent<eng::Text>();
    tester->textNumber = {1, 2};
    go->SetActive(true);
    // A line feed is put before each text, not between them, so the list begins with an empty
    // line.
    EXPECT_EQ(tester->textHere->text(), "\none\ntwo");
    EXPECT_EQ(tester->a, "two");
}

TEST(SuperRandomText, PicksFromTheEditionsList) {
    for (bool regional : {false, true}) {
        SCOPED_TRACE(regional);
        TestWorld tw;
        GameSettings::isCHOS = regional;
        Manager::languageMap = {{1, "one"}, {2, "two"}, {3, "three"}};
        auto* go = eng::GameObject::Create("Tip");
        go->SetActive(false);
        go->UseTransform<eng::RectTransform>();
        auto* tip = go->AddComponent<SuperRandomText>();
        tip->textHere = go->AddComponent<FontPro>();
        tip->textNumber = {1, 2};
        tip->textNumberChina = {3};
        // Has to be queued before the object wakes, because the pick is made then. A draw near the
        // top of the range takes the last of {1, 2}, "two"; the one-entry list gives "three".
        tw.random().Push(0.99f);
        go->SetActive(true);
        EXPECT_EQ(tip->textHere->text(), regional ? "three" : "two");
        // The flag is static and would otherwise stay set for later tests.
        GameSettings::isCHOS = false;
    }
}
