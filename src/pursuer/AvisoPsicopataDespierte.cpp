/*
 * Announces the pursuer's sleep time in a text that a coroutine shows and fades. Activar()
 * activates the text's object fully transparent, fills in the sentence and starts Desaparecer(),
 * which waits 2 s, turns the text white, holds it 4 s, fades it and deactivates the object.
 */
#include "pursuer/AvisoPsicopataDespierte.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ManagerIdioma.h"
#include "pursuer/Psicopata.h"

namespace noche {

namespace {

// Shortest text that reads back as the same number: 20 stays "20", 12.5 stays "12.5".
std::string NumeroEnTexto(float n) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    // to_chars writes no terminating zero, so the string is built from the two ends of the range.
    return ec == std::errc() ? std::string(buf, end) : std::to_string(n);
}

}  // namespace

void AvisoPsicopataDespierte::Awake() {
    psicopata = world().FindObjectOfType<Psicopata>(true);
}

void AvisoPsicopataDespierte::Activar() {
    if (!texto || !psicopata) return;
    texto->gameObject().SetActive(true);
    texto->color = {0.0f, 0.0f, 0.0f, 0.0f};

    // Without a ManagerIdioma the notice is in English; an index other than 0 or 1 leaves the text
    // as it was.
    const int idioma =
        servicio<ManagerIdioma>(world()) ? servicio<ManagerIdioma>(world())->ObtenerIdioma() : 0;
    const std::string n = NumeroEnTexto(psicopata->tiempoDormir);
    if (idioma == 0)
        texto->text = "You have " + n + " seconds until the psychopath wakes up";
    else if (idioma == 1)
        texto->text = "Tienes " + n + " segundos antes de que el psicópata despierte";

    StartCoroutine(Desaparecer());
}

engine::Routine AvisoPsicopataDespierte::Desaparecer() {
    co_await engine::WaitForSeconds(2.0f);
    if (!texto) co_return;
    texto->color = {1.0f, 1.0f, 1.0f, 1.0f};
    co_await engine::WaitForSeconds(4.0f);
    const glm::vec4 transparente{1.0f, 1.0f, 1.0f, 0.0f};
    // Each step removes a share of what is left, so alpha nears zero without landing on it; hence
    // the cut at 0.1. At 60 frames a second t is 0.05, and the fade takes about 45 frames, 0.75 s.
    while (texto->color.a > 0.1f) {
        const float t = std::clamp(world().time().deltaTime() * 3.0f, 0.0f, 1.0f);
        texto->color = glm::mix(texto->color, transparente, t);
        co_await engine::NextFrame{};
    }
    texto->gameObject().SetActive(false);
}

NOCHE_REGISTER(AvisoPsicopataDespierte, engine::Field("psicopata", &AvisoPsicopataDespierte::psicopata).Required(),
               engine::Field("texto", &AvisoPsicopataDespierte::texto).Required(),
               engine::Operation("Activar", &AvisoPsicopataDespierte::Activar))

}  // namespace noche
