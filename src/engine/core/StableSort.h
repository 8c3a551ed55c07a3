#pragma once
// A stable sort in place for the short lists sorted every frame (cameras, canvases, draw items):
// std::stable_sort asks the heap for a buffer on each call, and these lists are mostly sorted already.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (!less(v[i], v[i - 1])) continue;
        T moving = std::move(v[i]);
        std::size_t j = i;
        for (; j > 0 && less(moving, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
        v[j] = std::move(moving);
    }
}

}  // namespace engine
