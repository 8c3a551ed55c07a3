#include "engine/ui/Text.h"

namespace engine {

// Out of line so the class, and with it its registration, lives in this file.
Text::~Text() = default;

NOCHE_REGISTER(Text, engine::Field("text", &Text::text), engine::Field("color", &Text::color),
               engine::Field("fontSize", &Text::fontSize))

}  // namespace engine
