#pragma once
// Helpers for interface tests: an overlay canvas over the test screen, rectangles placed by
// their screen rectangle, and a pointer that presses, moves and releases over frames.
//
//   TestWorld tw;                        // screen 1280 x 720
//   ui_test::Screen ui;                  // a canvas and an event system
//   auto* button = ui_test::Add<Button>("ok", ui.root(), {100, 100, 200, 80});
//   ui_test::Pointer pointer(tw);
//   pointer.Tap({150, 130});             // a press frame, then a release frame
//   pointer.Type("abc"); pointer.KeyDown(KeyCode::Return);
//
// The pointer owns the host's input script while it lives: feed keys and text through it.
// Positions are screen pixels, origin bottom-left, y up. A rectangle made by Place() is anchored
// at its parent's bottom-left corner with its pivot there, so under a full-screen canvas its
// anchored position is its screen position.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace ui_test {

inline eng::RectTransform* Place(eng::GameObject* go, eng::Rect r) {
    auto* rt = go->UseTransform<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    return rt;
}

// A rectangle object under `parent` covering `r` (relative to the parent's bottom-left corner).
inline eng::RectTransform* MakeRect(const std::string& name, eng::Transform* parent, eng::Rect r) {
    return Place(eng::GameObject::Create(name, parent), r);
}

// An object with an image (the raycast target) and a component T.
template <class T>
T* Add(const std::string& name, eng::Transform* parent, eng::Rect r) {
    eng::RectTransform* rt = MakeRect(name, parent, r);
    if constexpr (!std::is_base_of_v<eng::Graphic, T>) {
        rt->gameObject()->AddComponent<eng::Image>();
        return rt->gameObject()->AddComponent<T>();
    } else {
        return rt->gameObject()->AddComponent<T>();
    }
}

// A screen-space overlay canvas and (unless told otherwise) an event system.
class Screen {
public:
    explicit Screen(int sortingOrder = 0, bool withEventSystem = true, const std::string& name = "Canvas") {
        canvasObject_ = eng::GameObject::Create(name);
        canvas_ = canvasObject_->AddComponent<eng::Canvas>();
        canvas_->SetSortingOrder(sortingOrder);
        if (withEventSystem) {
            eventSystem_ = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        }
    }
    eng::Canvas* canvas() const { return canvas_; }
    eng::RectTransform* root() const { return canvas_->rectTransform(); }
    eng::EventSystem* eventSystem() const { return eventSystem_; }

private:
    eng::GameObject* canvasObject_ = nullptr;
    eng::Canvas* canvas_ = nullptr;
    eng::EventSystem* eventSystem_ = nullptr;
};

// Drives the mouse (left button) or one finger, one frame per call.
class Pointer {
public:
    explicit Pointer(testing_support::TestWorld& tw) : tw_(tw) {
        tw_.host().SetInputScript([this](eng::InputState& in, long long) {
            if (position_) in.mousePosition = *position_;
            if (button_) in.MouseButton(0, *button_);
            in.inputString = typed_;
            in.mouseScrollDelta = scroll_;
            for (auto k : keysDown_) in.KeyDown(k);
            for (auto k : keysUp_) in.KeyUp(k);
            for (auto& t : touches_) {
                bool found = false;
                for (auto& held : in.touches) {
                    if (held.fingerId != t.fingerId) continue;
                    held.deltaPosition = t.position - held.position;
                    held.position = t.position;
                    held.phase = t.phase;
                    found = true;
                }
                if (!found) in.touches.push_back(t);
            }
            position_.reset();
            button_.reset();
            touches_.clear();
            typed_.clear();
            scroll_ = {};
            keysDown_.clear();
            keysUp_.clear();
        });
    }
    ~Pointer() { tw_.host().SetInputScript(nullptr); }

    void MoveTo(eng::Vector2 p) {
        position_ = p;
        tw_.RunFrames(1);
    }
    void Press(eng::Vector2 p) {
        position_ = p;
        button_ = true;
        tw_.RunFrames(1);
    }
    void Release() {
        button_ = false;
        tw_.RunFrames(1);
    }
    void Tap(eng::Vector2 p) {
        Press(p);
        Release();
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(eng::Vector2 from, eng::Vector2 to, int steps = 5, bool release = true) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        if (release) Release();
    }
    // Characters typed in one frame ('\b' deletes, '\n' ends an edit).
    void Type(const std::string& text) {
        typed_ = text;
        tw_.RunFrames(1);
    }
    void Wheel(eng::Vector2 delta) {
        scroll_ = delta;
        tw_.RunFrames(1);
    }
    // A key goes down (and stays held until KeyUp), one frame.
    void KeyDown(eng::KeyCode key) {
        keysDown_.push_back(key);
        tw_.RunFrames(1);
    }
    void KeyUp(eng::KeyCode key) {
        keysUp_.push_back(key);
        tw_.RunFrames(1);
    }
    // A finger: Began, Moved or Ended at a position, one frame.
    void Finger(int id, eng::Vector2 p, eng::TouchPhase phase) {
        touches_.push_back({id, p, {}, phase});
        tw_.RunFrames(1);
    }

private:
    testing_support::TestWorld& tw_;
    std::optional<eng::Vector2> position_;
    std::optional<bool> button_;
    std::vector<eng::Touch> touches_;
    std::string typed_;
    eng::Vector2 scroll_;
    std::vector<eng::KeyCode> keysDown_, keysUp_;
};

}  // namespace ui_test
