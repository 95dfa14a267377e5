/*
 * Keeps one area on show as a 3D copy and a flat picture that change together. InitLand looks up
 * both resources before it touches the scene, then adds the new copy with its hero and removes the
 * old one. The area number changes only after a successful load, so it keeps naming the landscape
 * that is really shown.
 */
#include "screens/home/QV_MapLandscape.h"

#include "battle/session/BattleManager.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/looks/LooksParade.h"
#include "data/profile/LogOnce.h"
#include "platform/render/Sprite.h"

// Area 3 gives Maps/Landscape_800003, or Maps/Dark/Landscape_800003 in the dark mode.
std::string QV_MapLandscape::LandscapePath(int area, bool dark) {
    return eng::Format("{0}{1}", dark ? "Maps/Dark/Landscape_" : "Maps/Landscape_", 800000 + area);
}

int QV_MapLandscape::LandscapeLayer() { return map_content::NamedLayer("Landscape"); }

void QV_MapLandscape::OnDestroy() {
    if (instance == this) instance = nullptr;
    // A folder below this object is destroyed along with it, so only a folder standing elsewhere
    // needs its own call.
    if (landscape3DFolder && !landscape3DFolder->transform()->IsChildOf(transform())) {
        eng::Object::Destroy(landscape3DFolder.get());
    }
}

void QV_MapLandscape::OnEnable() {
    force = true;
    // the load replaces the copy shown before only once the new one stands, so a backdrop shown
    // again over a landscape that cannot be loaded keeps the one it had
    InitLand(currentArea);
}

void QV_MapLandscape::AddHero(eng::GameObject& landscape) {
    // the hero stands at the front of the backdrop, beside the start button, facing the camera
    looks::RegisterHomeHero();
    eng::GameObject* hero = eng::Resources::LoadTemplate(looks::kHomeHeroTemplate).Instantiate(landscape.transform());
    if (!hero) return;
    hero->transform()->SetLocalPosition({3.6f, 0, -3.0f});
    hero->transform()->SetLocalEulerAngles({0, 200, 0});
    hero->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
}

bool QV_MapLandscape::InitLand(int area) {
    force = false;
    const std::string path = LandscapePath(area, BattleManager::isDarkMode);
    const eng::Prefab prefab = eng::Resources::LoadTemplate(path);
    const bool hasSprite = eng::Sprites::Load(path) != nullptr;
    if (!prefab) {
        LogOnce("landscape template " + path, eng::LogLevel::Error,
                eng::Format("The landscape \"{0}\" has no object template; the backdrop keeps area {1}", path,
                            currentArea));
    }
    if (!hasSprite) {
        LogOnce("landscape sprite " + path, eng::LogLevel::Error,
                eng::Format("The landscape \"{0}\" has no picture; the backdrop keeps area {1}", path, currentArea));
    }
    // Both lookups come before this exit so that each missing part is logged; either one missing
    // leaves the old backdrop untouched.
    if (!prefab || !hasSprite) return false;

    eng::Transform* folder = landscape3DFolder ? landscape3DFolder->transform() : transform();
    eng::GameObject* copy = prefab.Instantiate(folder);
    // The hero goes on before the layer is set, because the recursive call reaches only the
    // children present by then.
    AddHero(*copy);
    copy->SetLayerRecursively(LandscapeLayer());
    if (landscapeImage1) landscapeImage1->SetSprite(path);
    if (currentLandscape && currentLandscape.get() != copy) eng::Object::Destroy(currentLandscape.get());
    currentLandscape = copy;
    currentArea = area;
    return true;
}
