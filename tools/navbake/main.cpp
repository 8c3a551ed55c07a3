// noche_navbake <assets dir> <scene> [<output dir>] [--force]
// Loads the scene headless and writes <output dir>/<scene>.navmesh (default: the game's navigation
// cache in its data directory). An up-to-date bake is left as it is unless --force.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/AssetKinds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavigationSystem.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--force")
            force = true;
        else
            args.push_back(a);
    }
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: noche_navbake <assets dir> <scene> [<output dir>] [--force]\n");
        return 2;
    }
    std::string error;
    // The scene names materials, meshes and clips; each kind must know where the assets are.
    if (!engine::ConfigureAssetKinds(args[0], &error)) {
        std::fprintf(stderr, "noche_navbake: %s\n", error.c_str());
        return 1;
    }
    engine::FileSceneSource source(args[0]);
    if (!source.LoadProject(&error)) {
        std::fprintf(stderr, "noche_navbake: %s\n", error.c_str());
        return 1;
    }
    engine::World world;
    engine::NavigationSystem navigation(world);
    navigation.bakeOnSceneLoad = false;
    if (args.size() == 3) navigation.setCacheDirectory(args[2]);
    world.scenes().SetSource(&source);
    if (!world.scenes().LoadSceneNow(args[1], engine::LoadSceneMode::Single, &error)) {
        std::fprintf(stderr, "noche_navbake: scene %s: %s\n", args[1].c_str(), error.c_str());
        return 1;
    }
    const std::filesystem::path out = navigation.CachePath();
    if (force) {
        std::error_code ec;
        std::filesystem::remove(out, ec);
    }
    if (!navigation.Bake()) {
        std::fprintf(stderr, "noche_navbake: scene %s has nothing walkable to bake\n", args[1].c_str());
        return 1;
    }
    if (navigation.lastBakeSource() == engine::NavigationSystem::BakeSource::Built &&
        !std::filesystem::exists(out)) {
        std::fprintf(stderr, "noche_navbake: %s not written\n", out.string().c_str());
        return 1;
    }
    std::printf(
        "%s: %s, %d polygons, %s\n", args[1].c_str(),
        navigation.lastBakeSource() == engine::NavigationSystem::BakeSource::Cache ? "up to date" : "baked",
        navigation.navMesh()->polygonCount(), out.string().c_str());
    return 0;
}
