#pragma once
// The moments the game shows an interstitial at, and the plain record pairing one with the name the
// SDK's configuration gives it.

#include <string>
#include <string_view>

#include "engine/io/Registry.h"

namespace noche {

enum class PlacementName { NONE = -1, STARTUP = 0, BACKTOMENU = 1, DAYOVER = 2, GAMEOVER = 3, GHOSTMODE = 4 };

// "NONE" for anything outside the list.
std::string_view NombreDe(PlacementName p);

struct AdPlacementData {
    PlacementName placement = PlacementName::NONE;
    std::string placementKey;
};

}  // namespace noche

// Scenes name the moments from STARTUP on (NONE is -1, written as a number).
NOCHE_ENUM_NAMES(noche::PlacementName, "STARTUP", "BACKTOMENU", "DAYOVER", "GAMEOVER", "GHOSTMODE")
NOCHE_STRUCT(noche::AdPlacementData, engine::Member("placement", &noche::AdPlacementData::placement),
             engine::Member("placementKey", &noche::AdPlacementData::placementKey))
