/*
 * Records ignored layer pairs as bits on both sides, so either layer of a pair finds the other,
 * and answers a meeting from this table joined with the project's own mask.
 */
#include "engine/physics/bullet/LayerMatrix.h"

#include "engine/core/Layers.h"

namespace engine::bullet {

void LayerMatrix::Ignore(int a, int b, bool ignore) {
    auto set = [&](int x, int y) {
        if (ignore)
            ignored_[static_cast<std::size_t>(x)] |= 1u << y;
        else
            ignored_[static_cast<std::size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

bool LayerMatrix::Meet(int a, int b, const ProjectTables& project) const {
    if (!Valid(a) || !Valid(b)) return true;
    return !((ignored_[static_cast<std::size_t>(a)] | project.IgnoredCollisions(a)) & (1u << b));
}

}  // namespace engine::bullet
