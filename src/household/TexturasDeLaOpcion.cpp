#include "household/TexturasDeLaOpcion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/AjustesGuardados.h"

namespace noche {

namespace {

engine::Texture* Elegida(engine::World& world, std::string_view clave, engine::Texture* normal,
                         engine::Texture* otra) {
    const int v = ConAjustesGuardados(world, [&](engine::StoredSettings& a) { return a.GetInt(clave); });
    return v == 1 ? otra : normal;
}

}  // namespace

void PonerTextura(engine::GameObject& objeto, std::size_t cual, engine::Texture* textura) {
    auto* r = objeto.GetComponent<engine::MeshRenderer>();
    // A figure's body comes with its prefab, which a scene cannot add to: the switcher on the figure
    // takes the skinned body below it.
    if (!r) r = objeto.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (!r || r->materials.size() <= cual) return;
    engine::Material* m = cual == 0 ? r->material() : r->instancedMaterials()[cual];
    if (m) m->setMainTexture(textura);
}

void changeTextureNightmare::Start() {
    PonerTextura(gameObject(), 0, Elegida(world(), kClavePesadilla, normalTexture, nightmareTexture));
}

void changeTextureNightmareSecond::Start() {
    PonerTextura(gameObject(), 1, Elegida(world(), kClavePesadilla, normalTexture, nightmareTexture));
}

void changeTextureSkin::Start() {
    PonerTextura(gameObject(), 0, Elegida(world(), kClaveSkin, normalTexture, skinTexture));
}

void SkinChanger::Start() {
    if (targetScript) targetScript->setEnabled(true);
}

void ActiveSkins::OnTriggerEnter(engine::Collider& other) {
    if (!playerObject || &other.gameObject() != playerObject) return;
    for (engine::GameObject* s : skins)
        if (s) s->SetActive(true);
}

NOCHE_REGISTER(changeTextureNightmare, engine::Field("normalTexture", &changeTextureNightmare::normalTexture),
               engine::Field("nightmareTexture", &changeTextureNightmare::nightmareTexture))
NOCHE_REGISTER(changeTextureNightmareSecond,
               engine::Field("normalTexture", &changeTextureNightmareSecond::normalTexture),
               engine::Field("nightmareTexture", &changeTextureNightmareSecond::nightmareTexture))
NOCHE_REGISTER(changeTextureSkin, engine::Field("normalTexture", &changeTextureSkin::normalTexture),
               engine::Field("skinTexture", &changeTextureSkin::skinTexture))
NOCHE_REGISTER(SkinChanger, engine::Field("targetScript", &SkinChanger::targetScript))
NOCHE_REGISTER(ActiveSkins, engine::Field("playerObject", &ActiveSkins::playerObject),
               engine::Field("skins", &ActiveSkins::skins))

}  // namespace noche
