#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

struct Armour : Behaviour {};
struct Shield final : Armour {};
struct Helmet final : Armour {};
struct Cloak final : Component {};
struct Panel final : Transform {};

// What a search by name, tag or kind must answer: a walk over every live object in creation
// order, read the slow way.
GameObject* WalkFind(const std::string& name) {
    for (GameObject* go : World::Get().AllObjects())
        if (go->activeInHierarchy() && go->name() == name) return go;
    return nullptr;
}
std::vector<GameObject*> WalkTagged(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Get().AllObjects())
        if (go->activeInHierarchy() && go->CompareTag(tag)) out.push_back(go);
    return out;
}
template <class T>
std::vector<T*> WalkOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : World::Get().AllObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyPending()) out.push_back(t);
    }
    return out;
}

void ExpectSearchesAsTheWalk() {
    for (const std::string name : {"a", "b", "c", "renamed", "child", "gone"}) {
        SCOPED_TRACE("name " + name);
        EXPECT_EQ(GameObject::Find(name), WalkFind(name));
    }
    for (const std::string tag : {"Enemy", "Player", "Untagged", "Nobody"}) {
        SCOPED_TRACE("tag " + tag);
        const std::vector<GameObject*> tagged = WalkTagged(tag);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), tagged);
        EXPECT_EQ(GameObject::FindWithTag(tag), tagged.empty() ? nullptr : tagged.front());
    }
    World& world = World::Get();
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(inactive ? "with inactive objects" : "active objects only");
        EXPECT_EQ(world.FindObjectsOfType<Armour>(inactive), WalkOfType<Armour>(inactive));
        EXPECT_EQ(world.FindObjectsOfType<Behaviour>(inactive), WalkOfType<Behaviour>(inactive));
        EXPECT_EQ(world.FindObjectsOfType<Helmet>(inactive), WalkOfType<Helmet>(inactive));
        EXPECT_EQ(world.FindObjectsOfType<Cloak>(inactive), WalkOfType<Cloak>(inactive));
        EXPECT_EQ(world.FindObjectsOfType<Transform>(inactive), WalkOfType<Transform>(inactive));
        const std::vector<Armour*> armour = WalkOfType<Armour>(inactive);
        EXPECT_EQ(world.FindObjectOfType<Armour>(inactive), armour.empty() ? nullptr : armour.front());
    }
}

struct Story {
    const char* name;
    std::function<void(TestWorld&)> play;
};
void PrintTo(const Story& story, std::ostream* out) { *out << story.name; }

// A few objects of each name, tag and kind, made in an order that differs from the order their
// components come in, so that an answer read from a list in the wrong order shows.
void Populate() {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* a2 = GameObject::Create("a");
    c->AddComponent<Helmet>();
    a2->AddComponent<Shield>();
    a->AddComponent<Cloak>();
    b->AddComponent<Shield>();
    a->AddComponent<Helmet>();
    a->AddComponent<Shield>();
    b->set_tag("Enemy");
    a2->set_tag("Enemy");
    c->set_tag("Player");
    GameObject::Create("child", c->transform())->set_tag("Enemy");
}

std::vector<Story> Stories() {
    return {
        {"as made", [](TestWorld&) {}},
        {"renamed and retagged",
         [](TestWorld&) {
             GameObject::Find("b")->set_name("renamed");
             GameObject::Find("a")->set_name("c");  // now an earlier "c" than the first one
             GameObject::FindWithTag("Enemy")->set_tag("Player");
             GameObject::Find("renamed")->set_tag("Enemy");  // back into the list it left
             GameObject::Find("child")->set_tag("Untagged");
         }},
        {"deactivated and activated again",
         [](TestWorld&) {
             GameObject::Find("c")->SetActive(false);  // with the child under it
             GameObject* a = GameObject::Find("a");
             a->SetActive(false);
             a->SetActive(true);
         }},
        {"destroyed at the end of the frame",
         [](TestWorld& tw) {
             Object::Destroy(GameObject::Find("a"));
             Object::Destroy(GameObject::Find("b")->GetComponent<Shield>());
             ExpectSearchesAsTheWalk();  // marked, still there until the frame ends
             tw.RunFrames(1);
         }},
        {"destroyed at once, then made again",
         [](TestWorld&) {
             Object::DestroyImmediate(GameObject::Find("c"));
             Object::DestroyImmediate(GameObject::Find("a")->GetComponent<Helmet>());
             GameObject* again = GameObject::Create("c");
             again->set_tag("Enemy");
             again->AddComponent<Helmet>();
         }},
        {"kept over a freed gap",
         [](TestWorld& tw) {
             GameObject* gone = GameObject::Create("gone");
             gone->set_tag("Enemy");
             Object::Destroy(GameObject::Find("b"));
             tw.RunFrames(1);  // the world's list closes the gap; the order must hold across it
             GameObject::Create("b")->set_tag("Enemy");
             gone->set_name("a");
         }},
        {"a transform swapped for another kind",
         [](TestWorld&) { GameObject::Find("b")->UseTransform<Panel>(); }},
    };
}

}  // namespace

class ObjectLists : public testing::TestWithParam<Story> {};

// Searches by name, tag and kind read lists kept as objects come and go; they answer what a walk
// over the whole world answers, in the same order, through every kind of change.
TEST_P(ObjectLists, AnswerAsAWalkOverTheWorld) {
    TestWorld tw;
    Populate();
    GetParam().play(tw);
    ExpectSearchesAsTheWalk();
}

INSTANTIATE_TEST_SUITE_P(Changes, ObjectLists, testing::ValuesIn(Stories()),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Freed objects leave the lists of their name and tag.
TEST(ObjectListsMemory, NamesOfFreedObjectsAreNotKept) {
    TestWorld tw;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("wave " + std::to_string(i));
        go->set_tag("Tag " + std::to_string(i));
        Object::Destroy(go);
        tw.RunFrames(1);
    }
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GameObject::Find("wave " + std::to_string(i)), nullptr);
        EXPECT_TRUE(World::Get().ObjectsNamed("wave " + std::to_string(i)).empty());
        EXPECT_TRUE(World::Get().ObjectsTagged("Tag " + std::to_string(i)).empty());
    }
}
