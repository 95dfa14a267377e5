/*
 * Start turns the canvas-unit margins into pixels, and Update then runs Snap each frame, also
 * during a drag. OnDrag puts the button under the finger and hides the arrow; the next Snap pulls
 * it to a near edge and shows the arrow again. Positions, margins and screen size must all be in
 * pixels for the comparisons to hold.
 */
#include "screens/battle_ui/MoveSkillButton.h"

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"

void MoveSkillButton::Start() {
    if (!refCanvas) refCanvas = gameObject()->GetComponentInParent<eng::Canvas>();
    scaleRatio = refCanvas ? refCanvas->scaleFactor() : 1.0f;
    // An edgeTopRatio of 20 on a canvas scaled by 1.5 becomes 30 pixels. This is worked out once,
    // so later changes to the ratios have no effect.
    edgeTop = edgeTopRatio * scaleRatio;
    edgeDown = edgeDownRatio * scaleRatio;
    edgeLeft = edgeLeftRatio * scaleRatio;
    edgeRight = edgeRightRatio * scaleRatio;
    snapDistance = snapRatio * scaleRatio;
    if (snapObject) {
        snapObject->SetActive(true);
        snapObject->transform()->SetLocalEulerAngles(eng::Vector3::zero());
    }
}

void MoveSkillButton::Update() {
    Snap(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
}

void MoveSkillButton::PointArrow(float angle) {
    if (!snapObject) return;
    snapObject->transform()->SetLocalEulerAngles(eng::Vector3(0, 0, angle));
    // Brings back the arrow that OnDrag hid.
    snapObject->SetActive(true);
}

void MoveSkillButton::Snap(float width, float height) {
    screenwidth = width;
    screenheight = height;
    eng::Transform* t = transform();
    // each test reads the position the one before may have moved
    auto move = [t](float x, float y) {
        const eng::Vector3 p = t->position();
        t->SetPosition(eng::Vector3(x, y, p.z));
    };
    // With edgeLeft 30 and snapDistance 60, a button at x 80 is under 90 and jumps to 30. It
    // passes the same test next frame, which keeps it there and its arrow shown.
    if (t->position().x < edgeLeft + snapDistance) {
        move(edgeLeft, t->position().y);
        PointArrow(kLeftAngle);
    }
    if (t->position().x > screenwidth - edgeRight - snapDistance) {
        move(screenwidth - edgeRight, t->position().y);
        PointArrow(kRightAngle);
    }
    if (t->position().y < edgeDown + snapDistance) {
        move(t->position().x, edgeDown);
        PointArrow(kDownAngle);
    }
    // the top is a plain limit: the button is kept below it without being pulled to it
    if (t->position().y > screenheight - edgeTop) move(t->position().x, screenheight - edgeTop);
    const eng::Vector3 p = t->position();
    // The corners are tested last, on the final position, so their angle replaces the edge's: at
    // the lower left the arrow is set to 180, then 270, and ends at 225.
    const bool nearDown = p.y < edgeDown + snapDistance;
    if (p.x < edgeLeft + snapDistance && nearDown) PointArrow(kLeftDownAngle);
    if (p.x > screenwidth - edgeRight - snapDistance && nearDown) PointArrow(kRightDownAngle);
}

void MoveSkillButton::OnBeginDrag(const eng::PointerEventData&) {}

void MoveSkillButton::OnDrag(const eng::PointerEventData& eventData) {
    // Away from the edges no test in Snap shows the arrow again, so it stays hidden there.
    if (snapObject) snapObject->SetActive(false);
    transform()->SetPosition(eng::Vector3(eventData.position.x, eventData.position.y, 0));
    isDragging = true;
}

void MoveSkillButton::OnEndDrag(const eng::PointerEventData&) { isDragging = false; }
