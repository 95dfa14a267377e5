/*
 * Drives the shader values of a round hole that shrinks onto a target rectangle. PlayHole measures
 * the target in canvas units, sets the hole's centre and picks a large starting size; Update then
 * eases that size towards the final one and writes it to the material. Before the first PlayHole
 * both sizes are zero, so Update changes nothing.
 */
#include "screens/ui/UIHoleMask.h"

#include <algorithm>

eng::Vector2 UIHoleMask::WordToCanvasPos(const eng::Canvas& canvas, eng::Vector3 position) {
    eng::Vector2 local;
    if (const auto* rect = dynamic_cast<const eng::RectTransform*>(canvas.transform()))
        eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {position.x, position.y}, local);
    return local;
}

void UIHoleMask::Start() {
    if (auto* image = GetComponent<eng::Image>()) image->material = kShader;
}

void UIHoleMask::PlayHole() {
    if (!target || !canvas) {
        eng::Log::Error("UIHoleMask: no target or canvas to open the hole on");
        return;
    }
    corners = target->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const eng::Vector2 lowerLeft = WordToCanvasPos(*canvas, corners[0]);
    const eng::Vector2 upperRight = WordToCanvasPos(*canvas, corners[2]);
    // This is half the target's diagonal, the distance from its centre to a corner: a target of 60
    // by 80 canvas units gives 50.
    diameter = (upperRight - lowerLeft).magnitude() * 0.5f;

    const eng::Vector3 middle{(corners[0].x + corners[3].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f, 0.0f};
    const eng::Vector2 centre = WordToCanvasPos(*canvas, middle);
    material.SetVector("_Center", {centre.x, centre.y, 0.0f, 0.0f});

    // The hole starts wide enough to uncover the whole canvas, then closes in.
    if (const auto* rect = dynamic_cast<const eng::RectTransform*>(canvas->transform()))
        for (const eng::Vector3& c : rect->GetLocalCorners())
            current = std::max(current, (eng::Vector2{c.x, c.y} - centre).magnitude());
    // Written at once, so the material holds the wide size before Update starts closing the hole.
    material.SetFloat("_Silder", current);
}

void UIHoleMask::Update() {
    const float next = eng::Mathf::SmoothDamp(current, diameter, yVelocity, 0.2f, eng::Time::deltaTime());
    // Once the size has settled, the material is no longer written on later frames.
    if (eng::Mathf::Approximately(next, current)) return;
    current = next;
    material.SetFloat("_Silder", current);
}
