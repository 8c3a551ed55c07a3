/*
 * Swaps an intact cable for its cut pieces and counts the lock once both cuts are recorded. The
 * player's action runs Cortar2, while Cortar1 is registered as an operation for others to call.
 * Both share the renderer's material list and the two cut flags, and each sets its own flag before
 * looking at the other's.
 */
#include "escape/TrabaElectricidad.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "escape/PuertaFinal.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Pinza.h"

namespace noche {

void TrabaElectricidad::Awake() {
    Elemento::Awake();
    mesh_renderer = GetComponent<engine::MeshRenderer>();
}

void TrabaElectricidad::Start() {
    for (engine::GameObject* g : {cable_1, cable_2})
        if (g) g->SetActive(true);
    for (engine::GameObject* g : {cable_cortado_1, cable_cortado_2})
        if (g) g->SetActive(false);
    // The order fixes the slot numbers that Cortar1 and Cortar2 pass to poner_material: 1 and 2
    // for the lamps.
    if (mesh_renderer) mesh_renderer->materials = {caja_de_fusibles, rojo, rojo};
}

void TrabaElectricidad::Update() {
    asignar_accion(!cortado && LlevaEnMano<Pinza>(world()) ? Accion::Cortar : Accion::SinAccion, true);
}

void TrabaElectricidad::accion_general() {
    if (cortado || !LlevaEnMano<Pinza>(world())) return;
    Cortar2();
    cortado = true;
}

// Grows the list when the slot is past its end, filling the gap with null: slot 2 on a list of one
// makes it three long. Without a renderer the cut still counts, only the lamp stays as it was.
void TrabaElectricidad::poner_material(std::size_t slot, engine::Material* m) {
    if (!mesh_renderer) return;
    if (mesh_renderer->materials.size() <= slot) mesh_renderer->materials.resize(slot + 1, nullptr);
    mesh_renderer->materials[slot] = m;
}

void TrabaElectricidad::Cortar2() {
    if (cortado_2) return;
    if (cable_1) cable_1->SetActive(false);
    for (engine::GameObject* g : {cable_cortado_1, cable_cortado_2})
        if (g) g->SetActive(true);
    poner_material(2, verde);
    cortado_2 = true;
    if (Sonidos* s = servicio<Sonidos>(world()))
        engine::AudioSource::PlayClipAtPoint(world(), s->cortar, transform().position(), 0.3f);
    // Whichever cut comes second finds the other's flag set and makes the count. The early return
    // on a repeated cut keeps it to one count.
    if (cortado_1) contar_traba(world(), "electricidad");
}

void TrabaElectricidad::Cortar1() {
    if (cortado_1) return;
    poner_material(1, verde);
    cortado_1 = true;
    if (cortado_2) contar_traba(world(), "electricidad");
}

NOCHE_REGISTER(TrabaElectricidad, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("cable_1", &TrabaElectricidad::cable_1).Required(),
               engine::Field("cable_2", &TrabaElectricidad::cable_2).Required(),
               engine::Field("cable_cortado_1", &TrabaElectricidad::cable_cortado_1).Required(),
               engine::Field("cable_cortado_2", &TrabaElectricidad::cable_cortado_2).Required(),
               engine::Field("caja_de_fusibles", &TrabaElectricidad::caja_de_fusibles).Required(),
               engine::Field("rojo", &TrabaElectricidad::rojo),
               engine::Field("verde", &TrabaElectricidad::verde),
               engine::Operation("Cortar1", &TrabaElectricidad::Cortar1),
               engine::Operation("Cortar2", &TrabaElectricidad::Cortar2))

}  // namespace noche
