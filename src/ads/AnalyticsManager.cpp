#include "ads/AnalyticsManager.h"

namespace noche {

NOCHE_REGISTER(AnalyticsManager)

}  // namespace noche
