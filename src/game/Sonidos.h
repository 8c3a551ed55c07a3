#pragma once
// The sound bank of a scene: every clip the game plays, named by what happens. Entries that are lists
// hold variants; one is drawn at random each time.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace noche {

class Sonidos : public engine::SceneService<Sonidos> {
    NOCHE_COMPONENT(Sonidos)
public:
    // The bank of the current scene: the last one created.

    engine::AudioClip* agarrar_objeto = nullptr;
    std::vector<engine::AudioClip*> abrir_puerta;
    engine::AudioClip* cerrar_puerta = nullptr;
    std::vector<engine::AudioClip*> caida_objeto;
    engine::AudioClip* caida_botella = nullptr;
    engine::AudioClip* caida_al_agua = nullptr;
    engine::AudioClip* suelo_derrumbe = nullptr;
    engine::AudioClip* abrir_cajon = nullptr;
    std::vector<engine::AudioClip*> abrir_puerta_pequeña;
    engine::AudioClip* escopeta_disparo = nullptr;
    engine::AudioClip* escopeta_recarga = nullptr;
    engine::AudioClip* baul_abrir = nullptr;
    engine::AudioClip* caja_rompiendose = nullptr;
    engine::AudioClip* madera_rompiendose = nullptr;
    engine::AudioClip* cortar = nullptr;
    engine::AudioClip* soplete = nullptr;
    engine::AudioClip* abrir_puerta_de_metal = nullptr;
    engine::AudioClip* desbloquear_candado = nullptr;
    engine::AudioClip* romper_vidrio = nullptr;
    engine::AudioClip* lanzar_dardo = nullptr;
    engine::AudioClip* atravesar_agujero = nullptr;
    engine::AudioClip* camara_beep_beep = nullptr;
    engine::AudioClip* destruir_camara = nullptr;
    engine::AudioClip* romper_pintura = nullptr;
    engine::AudioClip* arrastrar_mueble = nullptr;
    engine::AudioClip* cambio_de_hora = nullptr;
    engine::AudioClip* psicopata_grito = nullptr;
    engine::AudioClip* suspenso_3 = nullptr;
    std::vector<engine::AudioClip*> piso_cruje;
    engine::AudioClip* quitando_clavo = nullptr;
    engine::AudioClip* seleccionar = nullptr;
    engine::AudioClip* seleccionar_2 = nullptr;

    // One clip of a list entry, uniformly drawn; null for an empty list.
    engine::AudioClip* Elegir(const std::vector<engine::AudioClip*>& lista) const;
};

}  // namespace noche
