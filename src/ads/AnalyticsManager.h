#pragma once
// Kept for scenes that name it; it has no behaviour and nothing reaches it.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class AnalyticsManager : public engine::Behaviour {
    NOCHE_COMPONENT(AnalyticsManager)
};

}  // namespace noche
