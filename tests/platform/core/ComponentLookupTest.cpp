#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A base that is not a component and comes first, so the component part of a Shield does not
// start where the object starts: a lookup that forgot the step would hand out a wrong pointer.
// Another one after it, whose field shows a pointer that is off.
struct Padding {
    virtual ~Padding() = default;
    double filler[5] = {};
};
struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
struct Armour : Behaviour {};
struct Shield final : Padding, Armour, Marker {};
struct Helmet final : Armour {};
struct Boots final : Behaviour, Marker {};
struct Cloak final : Component {};

template <class T>
T* Expected(Component* c) {
    auto* t = dynamic_cast<T*>(c);
    return t && !t->IsDestroyPending() ? t : nullptr;
}

}  // namespace

// Every kind asked for on every kind of component, twice over (the second ask uses what the first
// one learned), answers what dynamic_cast answers, from the right address.
TEST(ComponentLookup, AnswersAsTheClassTreeDoesForEveryKindAsked) {
    TestWorld tw;
    std::vector<GameObject*> objects;
    for (int round = 0; round < 2; ++round) {
        GameObject* a = GameObject::Create("shield" + std::to_string(round));
        a->AddComponent<Shield>();
        GameObject* b = GameObject::Create("helmet" + std::to_string(round));
        b->AddComponent<Helmet>();
        GameObject* c = GameObject::Create("boots" + std::to_string(round));
        c->AddComponent<Boots>();
        GameObject* d = GameObject::Create("cloak" + std::to_string(round));
        d->AddComponent<Cloak>();
        objects.insert(objects.end(), {a, b, c, d});
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (GameObject* go : objects) {
            SCOPED_TRACE(go->name() + " pass " + std::to_string(pass));
            Component* own = go->components().back().get();
            EXPECT_EQ(go->GetComponent<Armour>(), Expected<Armour>(own));
            EXPECT_EQ(go->GetComponent<Behaviour>(), Expected<Behaviour>(own));
            EXPECT_EQ(go->GetComponent<Shield>(), Expected<Shield>(own));
            EXPECT_EQ(go->GetComponent<Boots>(), Expected<Boots>(own));
            EXPECT_EQ(go->GetComponent<Cloak>(), Expected<Cloak>(own));
            EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
            if (auto* shield = go->GetComponent<Shield>()) {
                EXPECT_EQ(shield->mark, 7);
            }
            EXPECT_EQ(go->GetComponents<Component>().size(), 2u);
        }
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0);
}

// The world's search by kind keeps the order of objects as they were made and of components on
// each, skips inactive objects unless asked and never returns a component being destroyed.
TEST(ComponentLookup, SearchByKindKeepsOrderAndSkipsInactiveAndDestroyed) {
    TestWorld tw;
    GameObject* first = GameObject::Create("first");
    auto* helmet = first->AddComponent<Helmet>();
    auto* shield = first->AddComponent<Shield>();
    GameObject* hidden = GameObject::Create("hidden");
    auto* hiddenHelmet = hidden->AddComponent<Helmet>();
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("child", first->transform());
    auto* childShield = child->AddComponent<Shield>();
    GameObject* bare = GameObject::Create("bare");
    Object::Destroy(bare->AddComponent<Helmet>());

    EXPECT_EQ(tw.world().FindObjectsOfType<Armour>(), (std::vector<Armour*>{helmet, shield, childShield}));
    EXPECT_EQ(tw.world().FindObjectsOfType<Armour>(true),
              (std::vector<Armour*>{helmet, shield, hiddenHelmet, childShield}));
    EXPECT_EQ(tw.world().FindObjectsOfType<Shield>(), (std::vector<Shield*>{shield, childShield}));
    EXPECT_EQ(tw.world().FindObjectOfType<Shield>(), shield);
    Object::DestroyImmediate(first);
    EXPECT_EQ(tw.world().FindObjectOfType<Armour>(), nullptr);
    EXPECT_EQ(tw.world().FindObjectOfType<Armour>(true), hiddenHelmet);
}
