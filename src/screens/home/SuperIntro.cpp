/*
 * Applies the profile's intro step to scene objects: once on waking, once at start, or on each
 * enabling for materials. Without a profile all three leave their objects as they are.
 */
#include "screens/home/SuperIntro.h"

#include <exception>

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/home/QV_CheckIntro.h"

// The switched-on comparisons are joined by "or", and with none on the result is false. With
// introStep 5, less alone holds for step 4 but not 5; adding equal makes 5 hold as well.
bool SuperIntroDestroy::Holds(int s) const {
    const int n = introStep;
    return (equal && s == n) || (largeEqual && s >= n) || (large && s > n) || (lessEqual && s <= n) || (less && s < n);
}

void SuperIntroDestroy::Awake() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !Holds(profile->userIntroStep)) return;
    for (auto& object : destroyObject)
        if (object) eng::Object::Destroy(object.get());
}

void SuperIntroDisable::Start() {
    try {
        const UserProfile* profile = SaveDataManager::GetProfile();
        if (profile && profile->userIntroStep < QV_CheckIntro::kHomeCompleteStep) gameObject()->SetActive(false);
    } catch (const std::exception&) {
        // an unreadable profile leaves the object shown
    }
}

void SuperIntroStepChangeMaterial::Apply() {
    if (material.empty() || !material.front()) return;
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    const bool before = profile->userIntroStep < introStep;
    const auto& colours = before ? materialColor : materialColor2;
    const auto& pictures = before ? materialTexture : materialTexture2;
    for (size_t i = 0; i < material.size(); ++i) {
        if (!material[i]) continue;
        // A material beyond the end of a list keeps what it has: with three materials and two
        // colours, the third is not recoloured.
        if (i < colours.size()) material[i]->set_color(colours[i]);
        if (i < pictures.size()) material[i]->set_mainTexture(pictures[i]);
    }
}
