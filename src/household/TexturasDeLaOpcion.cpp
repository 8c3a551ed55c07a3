/*
 * Applies stored options to a scene by swapping material textures, and also enables a script or
 * shows skins on cue. A texture switcher reads its setting in Start, picks one of two textures,
 * passes it to PonerTextura and then destroys its own component. PonerTextura finds the renderer
 * and asks the scene's CopiasDeMaterial, created on first need, for a copy of the material
 * carrying that texture.
 */
#include "household/TexturasDeLaOpcion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#include "game/AjustesGuardados.h"
#include "game/Servicio.h"

namespace noche {

namespace {

// Only a stored 1 picks the alternative: 0, 2 and -1 all give the normal texture.
engine::Texture* Elegida(engine::World& world, std::string_view clave, engine::Texture* normal,
                         engine::Texture* otra) {
    const int v = ConAjustesGuardados(world, [&](engine::StoredSettings& a) { return a.GetInt(clave); });
    return v == 1 ? otra : normal;
}

}  // namespace

// Looks for an earlier copy by the addresses of both base and texture, so two separate materials
// with equal contents still get a copy each. On a miss it clones the base, or a default material
// when base is null, and keeps a shared reference for later callers.
std::shared_ptr<engine::Material> CopiasDeMaterial::Copia(engine::Material* base, engine::Texture* textura) {
    for (const Hecha& h : hechas_)
        if (h.base == base && h.textura == textura) return h.copia;
    auto copia = std::make_shared<engine::Material>(base ? *base : engine::Material());
    copia->setMainTexture(textura);
    hechas_.push_back({base, textura, copia});
    return copia;
}

void PonerTextura(engine::GameObject& objeto, std::size_t cual, engine::Texture* textura) {
    auto* r = objeto.GetComponent<engine::MeshRenderer>();
    // A figure's body comes with its prefab, which a scene cannot add to: the switcher on the figure
    // takes the skinned body below it.
    if (!r) r = objeto.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    // cual counts from 0: a renderer with one material has only index 0, so a request for index 1
    // ends here, before any service or copy is created.
    if (!r || r->materials.size() <= cual) return;
    engine::World& world = objeto.world();
    auto* copias = servicio<CopiasDeMaterial>(world);
    if (!copias) copias = world.CreateGameObject("Copias de Material")->AddComponent<CopiasDeMaterial>();
    r->setHeldMaterial(cual, copias->Copia(r->materials[cual], textura));
}

void changeTextureNightmare::Start() {
    PonerTextura(gameObject(), 0, Elegida(world(), kClavePesadilla, normalTexture, nightmareTexture));
    world().Destroy(this);
}

// Reads the same option as changeTextureNightmare but changes the second material, index 1.
void changeTextureNightmareSecond::Start() {
    PonerTextura(gameObject(), 1, Elegida(world(), kClavePesadilla, normalTexture, nightmareTexture));
    world().Destroy(this);
}

void changeTextureSkin::Start() {
    PonerTextura(gameObject(), 0, Elegida(world(), kClaveSkin, normalTexture, skinTexture));
    world().Destroy(this);
}

// No stored option is read here: the script is enabled whenever this component starts.
void SkinChanger::Start() {
    if (targetScript) targetScript->setEnabled(true);
}

// Matches the object itself, not a tag, so the entering collider must belong directly to
// playerObject. Empty entries in skins are skipped.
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
NOCHE_REGISTER(CopiasDeMaterial)
NOCHE_REGISTER(SkinChanger, engine::Field("targetScript", &SkinChanger::targetScript))
NOCHE_REGISTER(ActiveSkins, engine::Field("playerObject", &ActiveSkins::playerObject),
               engine::Field("skins", &ActiveSkins::skins))

}  // namespace noche
