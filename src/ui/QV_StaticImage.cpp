#include "ui/QV_StaticImage.h"

#include <memory>

#include "combat/TrapTemplates.h"
#include "platform/core/StaticReset.h"

namespace {
std::unique_ptr<QV_StaticImage>& Registry() {
    static std::unique_ptr<QV_StaticImage> registry;
    static const bool registered = eng::StaticReset::Add([] { registry.reset(); });
    (void)registered;
    return registry;
}
}  // namespace

QV_StaticImage* QV_StaticImage::instance() {
    auto& registry = Registry();
    if (!registry) registry = std::make_unique<QV_StaticImage>();
    // templates registered after the first use are still found
    registry->Load();
    return registry.get();
}

void QV_StaticImage::Load() {
    // the pickups are built in code: make sure they are registered before they are looked up
    if (!coins || !hearts || !items || !maze_NormalDoorKey || !maze_BossDoorKey) trap_templates::RegisterTemplates();
    auto fill = [](eng::Prefab& slot, const char* path) {
        if (!slot) slot = eng::Resources::LoadTemplate(path);
    };
    fill(coins, kCoinsPath);
    fill(hearts, kHeartsPath);
    fill(items, kItemsPath);
    fill(maze_NormalDoorKey, kNormalDoorKeyPath);
    fill(maze_BossDoorKey, kBossDoorKeyPath);
}

std::string QV_StaticImage::GetBomb(int index) { return "Sprites/QVUI_Bomb_" + std::to_string(index); }
