#pragma once
// What the nightmare and skin options change in a scene: the main texture of a renderer's material
// (the alternative only when the stored value is exactly 1), a script switched on, skins shown.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace noche {

inline constexpr std::string_view kClavePesadilla = "NightMareOnOff";
inline constexpr std::string_view kClaveSkin = "SkinOnOff";

// Puts `textura` as the main texture of material `cual` of the renderer on `objeto`, or of the skinned
// body below it when it has none (its own copy, so the shared material of the other renderers keeps its
// look); a renderer without that material is left.
void PonerTextura(engine::GameObject& objeto, std::size_t cual, engine::Texture* textura);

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
