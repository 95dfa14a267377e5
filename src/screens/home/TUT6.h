#pragma once
// The script of the last tutorial room: a staged opening like the first room's, a strong first
// enemy, the exit portal parked out of reach and a trigger at the far end that ends the run on
// the result page. The battle reads `showing` (a stage change does not resume the battle while
// the opening runs) and `anim` (the skill choice stops and restarts the opening's player).
// A copy with `colliderOnly` set is only the trigger: it neither registers nor stages anything.
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"

class TUT6 : public eng::Behaviour {
public:
    static inline TUT6* instance = nullptr;
    static inline bool showing = false;
    // The first enemy's hit points in this room.
    static constexpr float kFirstEnemyHp = 2500;
    // Where the exit portal is parked.
    static inline const eng::Vector3 kParkedPortal{0, 999, 0};
    static constexpr float kMusicVolume = 0.3f;
    static constexpr const char* kMusic = "BGM/Halloween";

    eng::Handle<eng::Camera> cam1;
    eng::Handle<eng::Camera> cam2;
    bool colliderOnly = false;
    eng::Handle<eng::Animation> anim;
    // The opening's player was stopped once for the skill choice.
    bool closed = false;

    void InitTUT6();
    void PlayerIdle();
    void PlayerRun();
    void MovePlayer() {}
    void doZoomFov();
    void ShowUI();
    void EndTUT6();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    bool ended_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance = nullptr;
        showing = false;
    });
};
