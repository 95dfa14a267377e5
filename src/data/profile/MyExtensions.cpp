/*
 * Folds the awkward cases into plain results: a null object is ignored, and a text without a
 * number gives -1.
 */
#include "data/profile/MyExtensions.h"

#include "platform/core/GameObject.h"
#include "data/profile/SavedNumberText.h"

void MyExtensions::BetterSetActive(eng::GameObject* gameObject, bool active) {
    if (gameObject != nullptr && gameObject->activeSelf() != active) gameObject->SetActive(active);
}

int MyExtensions::StringToNumber(std::string_view str) {
    return ParseInt32Text(str).value_or(-1);
}
