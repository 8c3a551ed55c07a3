// The navigation cache is read back from disk. The file's checksum is signed again here, so the fuzzer
// reaches the tile checks behind it; whatever loads must then answer queries without faults.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

#include "engine/navigation/NavMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data), reinterpret_cast<const std::byte*>(data) + size);
    if (bytes.size() >= 32) {
        std::uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a, as the cache signs its tile
        for (std::size_t i = 32; i < bytes.size(); ++i) {
            h ^= std::to_integer<unsigned char>(bytes[i]);
            h *= 1099511628211ull;
        }
        std::memcpy(bytes.data() + 16, &h, 8);
    }
    std::string error;
    auto mesh = engine::NavMesh::FromBytes(bytes, 0, engine::NavBuildSettings{}, &error);
    if (!mesh) return 0;
    // Queries across the tile's own bounds, where its polygons are.
    dtMeshHeader h;
    std::memcpy(&h, bytes.data() + 32, sizeof h);
    const glm::vec3 lo(h.bmin[0], h.bmin[1], h.bmin[2]), hi(h.bmax[0], h.bmax[1], h.bmax[2]);
    const glm::vec3 mid = (lo + hi) * 0.5f;
    engine::NavMeshHit hit;
    engine::NavMeshPath path;
    (void)mesh->SamplePosition(mid, hit, 10.0f);
    (void)mesh->CalculatePath(lo, hi, path);
    (void)mesh->Raycast(mid, hi, hit);
    return 0;
}
