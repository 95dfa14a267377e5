#pragma once
// The script of the first tutorial room: a staged opening that takes the hero, the joystick and
// the follow camera out of the player's hands, places and animates the hero, glides the two
// cinematic cameras into the follow camera's view and hands six extra lives and the controls
// back. The room's opening clip calls the staged steps by name.
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"

class TUT1 : public eng::Behaviour {
public:
    static inline TUT1* instance = nullptr;

    eng::Handle<eng::GameObject> UI;
    eng::Handle<eng::Camera> cam1;
    eng::Handle<eng::Camera> cam2;

    void InitTUT1();
    void PlayerIdle();
    void PlayerRun();
    void MovePlayer();
    void PlayerRoll() {}
    void doZoomFov();
    void ShowUI();
    void EndTUT1();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
