#pragma once
#include <string>

namespace noche {

// Layer names the game builds its masks from.
class Layers {
public:
    static inline const std::string ESTATICO = "Estatico";
    static inline const std::string OBJETO_SOLIDO = "ElementoConColision";
    static inline const std::string SUELO_IA = "PisoAgente";
};

}  // namespace noche
