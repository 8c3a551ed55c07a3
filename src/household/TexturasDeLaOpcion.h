#pragma once
// What the nightmare and skin options change in a scene: the main texture of a renderer's material
// (the alternative only when the stored value is exactly 1), a script switched on, skins shown. The
// texture switchers do their work on the first frame and then leave their object, so a wall that carries
// one still merges with the other walls.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace noche {

inline constexpr std::string_view kClavePesadilla = "NightMareOnOff";
inline constexpr std::string_view kClaveSkin = "SkinOnOff";

// Puts `textura` as the main texture of material `cual` of the renderer on `objeto`, or of the skinned
// body below it when it has none; a renderer without that material is left. The change is made on a copy,
// so the renderers that keep the material keep its look, and renderers that shared a material share its
// copy (walls of one paper still merge into one draw).
void PonerTextura(engine::GameObject& objeto, std::size_t cual, engine::Texture* textura);

// The copies PonerTextura made in a scene, one for each material and picture.
class CopiasDeMaterial : public engine::SceneService<CopiasDeMaterial> {
    NOCHE_COMPONENT(CopiasDeMaterial)
public:
    std::shared_ptr<engine::Material> Copia(engine::Material* base, engine::Texture* textura);

private:
    struct Hecha {
        const engine::Material* base;
        const engine::Texture* textura;
        std::shared_ptr<engine::Material> copia;
    };
    std::vector<Hecha> hechas_;
};

class changeTextureNightmare : public engine::Behaviour {
    NOCHE_COMPONENT(changeTextureNightmare)
public:
    engine::Texture* normalTexture = nullptr;
    engine::Texture* nightmareTexture = nullptr;

    void Start() override;
};

class changeTextureNightmareSecond : public engine::Behaviour {
    NOCHE_COMPONENT(changeTextureNightmareSecond)
public:
    engine::Texture* normalTexture = nullptr;
    engine::Texture* nightmareTexture = nullptr;

    void Start() override;
};

class changeTextureSkin : public engine::Behaviour {
    NOCHE_COMPONENT(changeTextureSkin)
public:
    engine::Texture* normalTexture = nullptr;
    engine::Texture* skinTexture = nullptr;

    void Start() override;
};

class SkinChanger : public engine::Behaviour {
    NOCHE_COMPONENT(SkinChanger)
public:
    engine::Behaviour* targetScript = nullptr;

    void Start() override;
};

// Shows every skin when the player walks into its volume.
class ActiveSkins : public engine::Behaviour {
    NOCHE_COMPONENT(ActiveSkins)
public:
    engine::GameObject* playerObject = nullptr;
    std::vector<engine::GameObject*> skins;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
