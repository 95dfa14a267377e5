/*
 * Builds each tutorial room's script object as a child of the room root, with Dress choosing the
 * builder from the step number. For the two opening rooms the cue list becomes the events of a
 * clip, and each event carries the name of a method on the script that shares the clip's holder,
 * so the clip's clock drives the script. The level-bar room is different: its popup and pointer
 * are built switched off and handed to TUT3 as handles. Scripts are filled in after they are
 * added, which relies on Dress running before the room comes alive.
 */
#include "screens/home/TutorialRooms.h"

#include <algorithm>

#include "battle/session/maps/RoomBuilder.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "screens/home/TUT1.h"
#include "screens/home/TUT2.h"
#include "screens/home/TUT3.h"
#include "screens/home/TUT4.h"
#include "screens/home/TUT5.h"
#include "screens/home/TUT6.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace tutorial_rooms {

namespace {

// Above the battle interface and the stage change's white cover.
constexpr int kPopupSortingOrder = 1800;
// Both popup clips carry no events or curves here; they only give the player a named state of this
// length.
constexpr float kClipSeconds = 0.25f;

// Gives null both when the path is missing and when the object there has no camera. The scripts
// store the result as it is, and tutorial_stage::Glide skips a null camera.
eng::Camera* Find(eng::GameObject& room, const char* path) {
    eng::Transform* at = room.transform()->Find(path);
    return at ? at->GetComponent<eng::Camera>() : nullptr;
}

// The player sits on the script's own object, and the cue names must match that script's methods:
// a renamed method has to be renamed in OpeningCues too.
eng::Animation* AddOpening(eng::GameObject& holder, int step) {
    const std::vector<OpeningCue> cues = OpeningCues(step);
    float length = 0;
    for (const OpeningCue& cue : cues) length = std::max(length, cue.at);
    // The clip runs 0.1 s past its latest cue so that the last event falls inside it: the first
    // room's last cue at 2.5 gives a clip of 2.6 s, the last room's 2.4 gives 2.5 s.
    auto clip = eng::AnimationClipData::Make(OpeningClipName(step), length + 0.1f);
    for (const OpeningCue& cue : cues) clip->AddEvent(cue.at, cue.step);
    auto* player = holder.AddComponent<eng::Animation>();
    player->AddClip(clip);
    player->set_clip(clip);
    player->set_playAutomatically(true);
    return player;
}

// Creates two sibling canvases under the holder, the popup and the pointer, so that one can be
// shown while the other is off.
void BuildLevelBarPopup(eng::GameObject& holder, TUT3& script) {
    eng::GameObject* popup = eng::GameObject::Create("LevelBarPopup", holder.transform());
    popup_layout::MakeCanvas(*popup, kPopupSortingOrder);
    auto* player = popup->AddComponent<eng::Animation>();
    player->AddClip(eng::AnimationClipData::Make("PopupItem_On", kClipSeconds));
    player->AddClip(eng::AnimationClipData::Make(TUT3::kCloseClip, kClipSeconds));
    popup_layout::AddImage(popup_layout::Stretch("Dim", popup->transform()), eng::Color(0, 0, 0, 0.6f));
    eng::RectTransform* panel = popup_layout::Place("Panel", popup->transform(), {0.5f, 0.5f}, {0, 0}, {760, 340});
    popup_layout::AddImage(panel, eng::Color(0.12f, 0.16f, 0.24f, 0.95f));
    popup_layout::KeepInside(panel);
    FontPro* line = popup_layout::CentredLabel(panel, "Explanation", {0, 50}, {680, 160}, 30);
    line->SetText(GameLanguageManager::GetStringById(kLevelBarText));
    eng::Button* button = popup_layout::AddButton(popup_layout::Place("Continue", panel, {0.5f, 0.0f}, {0, 70}, {260, 80}),
                                                  eng::Color(0.2f, 0.6f, 0.25f, 1));
    FontPro* caption = popup_layout::AddFontLabel(popup_layout::Stretch("Caption", button->transform()), 28,
                                                  eng::TextAnchor::MiddleCenter);
    caption->SetText(GameLanguageManager::GetStringById(kContinueText));
    // The listener keeps a handle instead of the reference, so a click that comes after the script
    // is destroyed finds it empty and does nothing.
    eng::Handle<TUT3> owner = &script;
    button->onClick.AddListener([owner] {
        if (owner) owner->Continue();
    });
    // Switched off only once its content is complete; whoever shows it has to activate it through
    // the script's `UI`.
    popup->SetActive(false);

    // once the popup is gone, a pointer at the level bar it explained
    eng::GameObject* top = eng::GameObject::Create("LevelBarPointer", holder.transform());
    popup_layout::MakeCanvas(*top, kPopupSortingOrder);
    popup_layout::AddImage(popup_layout::Place("Pointer", top->transform(), {0.5f, 1.0f}, {0, -110}, {40, 40}),
                           eng::Color(1, 0.85f, 0.2f, 1));
    top->SetActive(false);

    script.UI = popup;
    script.animations = player;
    script.topUI = top;
}

// The player that AddOpening returns is dropped here, whereas the last room keeps it in `anim` for
// the battle to stop and restart.
void DressFirstRoom(eng::GameObject& room) {
    eng::GameObject* holder = eng::GameObject::Create("TUT1", room.transform());
    auto* script = holder->AddComponent<TUT1>();
    script->cam1 = Find(room, map_content::kTutorialCamera1);
    script->cam2 = Find(room, map_content::kTutorialCamera2);
    AddOpening(*holder, kFirstRoomStep);
}

void DressLastRoom(eng::GameObject& room) {
    eng::GameObject* holder = eng::GameObject::Create("TUT6", room.transform());
    auto* script = holder->AddComponent<TUT6>();
    script->cam1 = Find(room, map_content::kTutorialCamera1);
    script->cam2 = Find(room, map_content::kTutorialCamera2);
    script->anim = AddOpening(*holder, kLastRoomStep);
    eng::Transform* end = room.transform()->Find(map_content::kTutorialEndTrigger);
    // The opening is already in place at this point, so a map without the trigger still plays it
    // and only the ending is left out.
    if (!end) {
        eng::Log::Error("the last tutorial room has no ending trigger: the run could not end there");
        return;
    }
    // The second TUT6 goes on the map's own trigger object. The flag is set after the component is
    // added, so Awake must not run before this line has finished, or the copy would register
    // itself as the room's script.
    end->gameObject()->AddComponent<TUT6>()->colliderOnly = true;
}

}  // namespace

// Times are seconds from the start of the clip. AddOpening takes the largest as the clip's end, so
// a later cue lengthens the clip by itself.
std::vector<OpeningCue> OpeningCues(int step) {
    if (step == kFirstRoomStep)
        return {{0.0f, "InitTUT1"}, {0.5f, "PlayerIdle"}, {1.5f, "PlayerRun"}, {2.5f, "doZoomFov"}};
    // the last room's enemies are placed over the first frames of the room, so its staging
    // starts a little later than the first room's
    if (step == kLastRoomStep)
        return {{0.3f, "InitTUT6"}, {0.8f, "PlayerIdle"}, {1.6f, "PlayerRun"}, {2.4f, "doZoomFov"}};
    return {};
}

// Steps are negative, so the sign is turned to keep a minus out of the name: step -11 gives
// "TUT_Opening_11".
std::string OpeningClipName(int step) { return eng::Format("TUT_Opening_{0}", -step); }

// Call it once per room root: each call adds new script objects without looking for earlier ones.
// A step with no case leaves the room as it is.
void Dress(eng::GameObject& room, int step) {
    switch (step) {
        case kFirstRoomStep: DressFirstRoom(room); break;
        case kTwoRoomStep: eng::GameObject::Create("TUT2", room.transform())->AddComponent<TUT2>(); break;
        case kLevelBarRoomStep: {
            eng::GameObject* holder = eng::GameObject::Create("TUT3", room.transform());
            BuildLevelBarPopup(*holder, *holder->AddComponent<TUT3>());
            break;
        }
        case kFourRoomStep: eng::GameObject::Create("TUT4", room.transform())->AddComponent<TUT4>(); break;
        case kFiveRoomStep: eng::GameObject::Create("TUT5", room.transform())->AddComponent<TUT5>(); break;
        case kLastRoomStep: DressLastRoom(room); break;
        default: break;
    }
}

}  // namespace tutorial_rooms
