/*
 * Declares the item box: ShowMsg fills rewardParent with copies of itemRef or runeRef, and
 * PressExit closes the box.
 */
#pragma once
// The box that lists items under a title; rune items get rune cells.
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"

class FontPro;

class QV_SuperShowItem final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SuperShowItem";
    static constexpr const char* kCloseClip = "QV_PopBase_Off_WithDestroy";
    // Serves as both the clip's length and the delay before destruction, so changing it keeps the
    // two in step.
    static constexpr float kCloseSeconds = 0.2f;
    static void RegisterTemplate();
    static QV_SuperShowItem* instance();

    FontPro* title = nullptr;
    // Parent of the new cells; when null, ShowMsg uses the box's own transform.
    eng::Handle<eng::Transform> rewardParent;
    eng::Prefab itemRef;
    eng::Prefab runeRef;
    eng::Handle<eng::Animation> animations;

    void ShowMsg(const GameItemPtr& item, const std::string& titleText);
    void ShowMsg(const std::vector<GameItemPtr>& items, const std::string& titleText);
    void PressExit();

protected:
    void OnDestroy() override;
};
