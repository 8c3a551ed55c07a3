/*
 * Looks up a moment's registered name, using its enum value as the index.
 */
#include "ads/PlacementName.h"

namespace noche {

std::string_view NombreDe(PlacementName p) {
    const auto* nombres = engine::EnumNames<PlacementName>::Get();
    const int i = static_cast<int>(p);
    // NONE (-1) stops here, before indexing.
    if (i < 0 || static_cast<std::size_t>(i) >= nombres->size()) return "NONE";
    return (*nombres)[static_cast<std::size_t>(i)];
}

}  // namespace noche
