#include "game/Layers.h"
