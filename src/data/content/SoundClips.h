#pragma once
// Every sound clip the game plays, by its name below the assets' "Sound/" folder, as the callers
// spell it (the lookup folds case). Names the code builds from a stem and a drawn number
// ("Attack/Sword_Hit" and 2 to 5) are listed once per number. The sound generator
// (scripts/gen_sounds.py) makes one file per name from this list, and a test checks that every
// name the code, the templates and the interface sounds play is here and has its file, so a new
// sound is added in this list first.
#include <array>
#include <string_view>

namespace sound_clips {

enum class Use { Interface, Battle, Music };

struct Clip {
    std::string_view name;
    Use use;
};

inline constexpr std::array kClips{
    // the interface sounds of the pages and popups
    Clip{"MenuEffect/NormalMenuSelect", Use::Interface},
    Clip{"MenuEffect/OpenOverlayPanel", Use::Interface},
    Clip{"MenuEffect/QuickShowNotice", Use::Interface},
    Clip{"MenuEffect/WeaponLevelUp", Use::Interface},
    Clip{"MenuEffect/changeRunes_sound", Use::Interface},
    Clip{"MenuEffect/PageFlipClick", Use::Interface},
    Clip{"MenuEffect/EquipSoundEffect", Use::Interface},
    Clip{"MenuEffect/OpenMenu", Use::Interface},
    Clip{"MenuEffect/OpenMenu_2", Use::Interface},
    Clip{"MenuEffect/SmallMenu_2", Use::Interface},
    Clip{"MenuEffect/GetEXP", Use::Interface},
    Clip{"MenuEffect/digitcount", Use::Interface},
    Clip{"SoundEffect/Menu_Gain_Confirm", Use::Interface},
    Clip{"SoundEffect/LevelUpZoom", Use::Interface},
    Clip{"Spell/Stomp", Use::Interface},
    Clip{"Coin_Pick_Sound", Use::Interface},
    Clip{"Roll1", Use::Interface},
    Clip{"roll2", Use::Interface},
    Clip{"QTE_Success", Use::Interface},
    Clip{"Footsteps_1-old1", Use::Interface},

    // hits, blocks and deaths
    Clip{"Attack/Sword_Hit2", Use::Battle},
    Clip{"Attack/Sword_Hit3", Use::Battle},
    Clip{"Attack/Sword_Hit4", Use::Battle},
    Clip{"Attack/Sword_Hit5", Use::Battle},
    Clip{"Attack/Hit1", Use::Battle},
    Clip{"Attack/Hit2", Use::Battle},
    Clip{"Attack/Blood1", Use::Battle},
    Clip{"Attack/Blood2", Use::Battle},
    Clip{"Attack/Blood3", Use::Battle},
    Clip{"Attack/Blood4", Use::Battle},
    Clip{"OrlenSound/Block_1", Use::Battle},
    Clip{"OrlenSound/Block_2", Use::Battle},
    Clip{"OrlenSound/Block_3", Use::Battle},
    Clip{"Dead/Boy_Die_1", Use::Battle},
    Clip{"VeshiSound/meow5", Use::Battle},
    Clip{"QVQuorinSound/Shooting", Use::Battle},
    // pickups, crates, traps and doors
    Clip{"enemy_drop_coin_1", Use::Battle},
    Clip{"Environment/wood_crate_break1", Use::Battle},
    Clip{"Environment/wood_crate_break2", Use::Battle},
    Clip{"Environment/wood_crate_break3", Use::Battle},
    Clip{"OrlenSound/Flame_4S", Use::Battle},
    Clip{"FireExplosion6", Use::Battle},
    Clip{"DoorOpenSound", Use::Battle},
    Clip{"DoorFireOpen", Use::Battle},

    // music: the home screen and the areas' tracks
    Clip{"Home_BGM", Use::Music},
    Clip{"BGM/Overworld", Use::Music},
    Clip{"BGM/FirstJourney", Use::Music},
    Clip{"BGM/Halloween", Use::Music},
    Clip{"BGM/ForestJungle", Use::Music},
    Clip{"BGM/CrystalCave", Use::Music},
};

// Whether `name` is listed as written.
constexpr bool IsListed(std::string_view name) {
    for (const auto& clip : kClips)
        if (clip.name == name) return true;
    return false;
}

// A clip name checked when the program is compiled: `Named("Home_BGM")` is the name itself, and a
// name the list lacks does not compile, so a caller that names its sound through it cannot play
// one that has no file.
consteval std::string_view Named(std::string_view name) {
    if (!IsListed(name)) throw "a sound clip the list does not hold";
    return name;
}

}  // namespace sound_clips
