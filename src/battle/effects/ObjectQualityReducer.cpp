/*
 * Keeps a static list of the live reducers, which each one joins in Start and leaves in OnDestroy.
 */
#include "battle/effects/ObjectQualityReducer.h"

#include <algorithm>
#include <exception>

void ObjectQualityReducer::Start() {
    if (std::find(objectToControl.begin(), objectToControl.end(), this) == objectToControl.end())
        objectToControl.push_back(this);
}

void ObjectQualityReducer::OnDestroy() {
    render = nullptr;
    skinnedRender = nullptr;
    // The list holds bare pointers, so an object must leave it before it goes. Erasing is harmless
    // after ClearControl has emptied the list.
    objectToControl.erase(std::remove(objectToControl.begin(), objectToControl.end(), this), objectToControl.end());
}

void ObjectQualityReducer::ClearControl() {
    try {
        objectToControl.clear();
    } catch (const std::exception& e) {
        eng::Log::ErrorF("ObjectQualityReducer: clearing the list failed: {0}", e.what());
    }
}
