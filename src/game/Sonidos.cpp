/*
 * Keeps the clips of a scene as plain pointers and lists of pointers, and draws one variant from a
 * list on request. Elegir is handed the list itself, so a single draw routine serves each of the
 * list members, while single clips are read directly. The registration at the end ties each member
 * to a string name. Nothing here loads, plays or frees a clip.
 */
#include "game/Sonidos.h"

#include "engine/core/World.h"

namespace noche {

// Keeps no record of the last pick, so the same variant can come up twice in a row.
engine::AudioClip* Sonidos::Elegir(const std::vector<engine::AudioClip*>& lista) const {
    // Leaving early means no index is asked for when there is nothing to index. Callers must be
    // ready for the null.
    if (lista.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound: with three variants the index must
    // be 0, 1 or 2, since 3 would read past the end. An entry that is itself null is returned as
    // it is.
    return lista[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(lista.size())))];
}

// Lists and single clips are registered in the same way. A new clip needs both a member in the
// class and an entry here, under the same spelling.
NOCHE_REGISTER(Sonidos, engine::Field("agarrar_objeto", &Sonidos::agarrar_objeto),
               engine::Field("abrir_puerta", &Sonidos::abrir_puerta),
               engine::Field("cerrar_puerta", &Sonidos::cerrar_puerta),
               engine::Field("caida_objeto", &Sonidos::caida_objeto),
               engine::Field("caida_botella", &Sonidos::caida_botella),
               engine::Field("caida_al_agua", &Sonidos::caida_al_agua),
               engine::Field("suelo_derrumbe", &Sonidos::suelo_derrumbe),
               engine::Field("abrir_cajon", &Sonidos::abrir_cajon),
               engine::Field("abrir_puerta_pequeña", &Sonidos::abrir_puerta_pequeña),
               engine::Field("escopeta_disparo", &Sonidos::escopeta_disparo),
               engine::Field("escopeta_recarga", &Sonidos::escopeta_recarga),
               engine::Field("baul_abrir", &Sonidos::baul_abrir),
               engine::Field("caja_rompiendose", &Sonidos::caja_rompiendose),
               engine::Field("madera_rompiendose", &Sonidos::madera_rompiendose),
               engine::Field("cortar", &Sonidos::cortar), engine::Field("soplete", &Sonidos::soplete),
               engine::Field("abrir_puerta_de_metal", &Sonidos::abrir_puerta_de_metal),
               engine::Field("desbloquear_candado", &Sonidos::desbloquear_candado),
               engine::Field("romper_vidrio", &Sonidos::romper_vidrio),
               engine::Field("lanzar_dardo", &Sonidos::lanzar_dardo),
               engine::Field("atravesar_agujero", &Sonidos::atravesar_agujero),
               engine::Field("camara_beep_beep", &Sonidos::camara_beep_beep),
               engine::Field("destruir_camara", &Sonidos::destruir_camara),
               engine::Field("romper_pintura", &Sonidos::romper_pintura),
               engine::Field("arrastrar_mueble", &Sonidos::arrastrar_mueble),
               engine::Field("cambio_de_hora", &Sonidos::cambio_de_hora),
               engine::Field("psicopata_grito", &Sonidos::psicopata_grito),
               engine::Field("suspenso_3", &Sonidos::suspenso_3),
               engine::Field("piso_cruje", &Sonidos::piso_cruje),
               engine::Field("quitando_clavo", &Sonidos::quitando_clavo),
               engine::Field("seleccionar", &Sonidos::seleccionar),
               engine::Field("seleccionar_2", &Sonidos::seleccionar_2))

}  // namespace noche
