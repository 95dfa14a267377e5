/*
 * Builds a strip of icon cells out of a skill list and turns a scroll value into the name of the
 * skill at that position. Roll must run first: it stores the list, pads it to the cell count and
 * lays it out in reverse, and changeName reads the same padded list with the same reversal.
 */
#include "battle/skills/QV_RandomSkillBox.h"

#include "battle/skills/QV_RandomGameSkill.h"

std::string QV_RandomSkillBox::getSprite(int id) { return QV_RandomGameSkill::getSprite(id); }

std::string QV_RandomSkillBox::getName(int id) { return QV_RandomGameSkill::getName(id); }

void QV_RandomSkillBox::Roll(std::vector<int> skills, int cells) {
    skillData = std::move(skills);
    numberToGo = cells;
    // Cells of an earlier roll go first, otherwise the old and new strips would overlap.
    for (const auto& cell : RollList)
        if (cell) eng::Object::Destroy(cell->gameObject());
    RollList.clear();
    if (skillData.empty()) {
        // nothing to repeat into the strip: it stays empty rather than reading past the list
        eng::Log::Error("the skill strip was given no skills");
        return;
    }
    if (!skillImage) return;
    skillImage->gameObject()->SetActive(true);
    eng::RectTransform* model = eng::RectTransform::Of(skillImage->transform());
    for (int i = 0; i < numberToGo; ++i) {
        eng::GameObject* cell = eng::GameObject::Create(eng::Format("Cell_{0}", i), skillImage->transform()->parent());
        auto* rect = cell->UseTransform<eng::RectTransform>();
        if (model) {
            rect->SetAnchors(model->anchorMin(), model->anchorMax());
            rect->SetPivot(model->pivot());
            rect->SetSizeDelta(model->sizeDelta());
            // Cell 0 covers the model and each further cell sits one model height lower: at a
            // height of 240, cell 3 is 720 below.
            rect->SetAnchoredPosition(model->anchoredPosition() + eng::Vector2(0, -model->sizeDelta().y * i));
        }
        auto* image = cell->AddComponent<eng::Image>();
        image->SetColor(skillImage->color());
        RollList.push_back(image);
    }
    for (int i = 0; i < numberToGo; ++i) {
        // One entry per pass is enough, as i grows by one. With 3 skills and 6 cells, passes 3, 4
        // and 5 each append a copy picked from everything in the list so far, earlier repeats
        // included.
        if (static_cast<int>(skillData.size()) <= i)
            skillData.push_back(skillData[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(skillData.size())))]);
        if (auto& cell = RollList[static_cast<size_t>(numberToGo - 1 - i)]) cell->SetSprite(getSprite(skillData[i]));
    }
}

void QV_RandomSkillBox::changeName(float value) {
    const int stage = static_cast<int>(value / kCellUnits);
    // a scroll before the strip's start names no cell
    if (stage < 0) return;
    const int count = static_cast<int>(skillData.size());
    // The text is set only when the stage changes, not on every animation step. With 6 skills in 6
    // cells, a scroll of 500 gives stage 2 and names entry 3, the one shown in cell 2.
    if (stage < count && stage != _lastStage) {
        if (skillName) skillName->SetText(getName(skillData[static_cast<size_t>(count - 1 - stage)]));
        _lastStage = stage;
    }
}

void QV_RandomSkillBox::PressThis() {
    if (skillData.empty()) eng::Log::Error("the skill strip was pressed with no skills in it");
}
