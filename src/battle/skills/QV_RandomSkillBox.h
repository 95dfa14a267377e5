#pragma once
// A vertical strip of skill icons that a scrolling animation runs through, naming the skill that
// passes the reference point. It grants nothing.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class QV_RandomSkillBox final : public eng::Behaviour {
public:
    // scroll units per cell
    static constexpr float kCellUnits = 240.0f;

    eng::Handle<eng::Text> skillName;
    // the template of one cell
    eng::Handle<eng::Image> skillImage;
    std::vector<int> skillData;
    std::vector<eng::Handle<eng::Image>> RollList;
    int numberToGo = 6;
    int _lastStage = 0;

    // Builds `cells` cells from the skills, repeating random ones of them to fill the strip; the
    // first skill sits in the last cell.
    void Roll(std::vector<int> skills, int cells);
    // Names the skill at the reference point for a scroll value; bound to the strip's animation.
    void changeName(float value);
    void startRoll() {}
    void PressThis();

    static std::string getSprite(int id);
    static std::string getName(int id);
};
