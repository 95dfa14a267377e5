/*
 * Gives access to one live 3D skill choice, which registers itself in Awake() and unregisters in
 * OnDestroy().
 */
#include "skills/QV_RandomGameSkill.h"

QV_RandomGameSkill3D* QV_RandomGameSkill3D::instance() {
    if (instance_) return instance_;
    eng::Prefab made = eng::Resources::LoadTemplate(kTemplatePath);
    if (!made) {
        eng::Log::ErrorF("the 3D skill choice {0} is missing", kTemplatePath);
        return nullptr;
    }
    eng::GameObject* object = made.Instantiate();
    // Adds the component only when the template lacks it, since a second one would overwrite
    // instance_.
    if (!object->GetComponent<QV_RandomGameSkill3D>()) object->AddComponent<QV_RandomGameSkill3D>();
    return instance_;
}

void QV_RandomGameSkill3D::Awake() { instance_ = this; }

void QV_RandomGameSkill3D::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
