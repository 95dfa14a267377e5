#pragma once
// The three-skill choice as the battle sees it: open while `showing`. The 3D choice of the start
// area is an object made from its template on first use; its set-up does nothing.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class QV_RandomGameSkill {
public:
    static inline bool showing = false;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};

class QV_RandomGameSkill3D final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_RandomSkill_3DVersion";
    // The live choice, made from the template when none exists; null when the template is missing.
    static QV_RandomGameSkill3D* instance();
    void Setup() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline QV_RandomGameSkill3D* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
