#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace sounds {

struct Recipe {
    std::string name;   // clip name, also the file name without ".wav"
    std::string group;  // the list it belongs to ("abrir_puerta", "paso_madera"...), or empty
    bool loop = false;
    std::function<Buffer(Rng&)> make;
};

// Every clip the game plays, in a fixed order.
std::vector<Recipe> AllRecipes();

}  // namespace sounds
