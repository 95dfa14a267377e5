#pragma once
// The switch of the settings and camera pages: a button whose "ON" and "OFF" pictures cover it,
// one shown at a time by the page.
#include <utility>
#include <vector>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"

namespace setting_rows {

inline constexpr int kOnText = 250041;
inline constexpr int kOffText = 250042;

// Lays the two pictures over `button` (of `size`); their captions are added to `texts` when given,
// so that a language change relabels them.
void OnOffPictures(eng::Button* button, eng::Vector2 size, float fontSize, eng::Handle<eng::GameObject>& on,
                   eng::Handle<eng::GameObject>& off, std::vector<std::pair<FontPro*, int>>* texts = nullptr);

}  // namespace setting_rows
