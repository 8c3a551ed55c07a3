#pragma once
// The project's layers as constants, written by the build from assets/project/layers.json:
// capa::Estatico is a layer number, mascara::Estatico its bit for queries. A misspelt layer does not compile.
#include "capas/Capas.h"
