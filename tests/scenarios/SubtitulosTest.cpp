// Captions in the real game, headless, with the stored switch on: they follow the pursuer's steps while
// the player can hear them well, and say nothing of steps that reach the ears at a seventh of full or less.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenarios/fixtures/NocheEnCasa.h"

namespace noche::escenarios {
namespace {

using SubtitulosTest = NocheEnCasa;

TEST_F(SubtitulosTest, LosSubtitulosSiguenALosPasosMientrasSeOyen) {
    const Plano casa = Casa();
    const Plano::Objeto* psicopata = casa.Con("Psicopata");
    const Plano::Objeto* pies = casa.Nombre("Pies");
    ASSERT_TRUE(psicopata && pies);
    const float cerca = pies->Campo("AudioSource", "minDistance").get<float>();
    const float lejos = pies->Campo("AudioSource", "maxDistance").get<float>();

    std::ofstream(dir / "data" / "settings.json") << json{{"captions", 1}}.dump();
    // Face to face with the pursuer: it chases and catches the player, who wakes in the locked room while it
    // walks out of the basement, far off.
    const DeFrente frente = FrenteA(*psicopata);
    Partida p;
    p.dificultad = "Facil";
    p.segundos = 60;
    p.guion.Teleport(1.0, "Jugador", frente.posicion).Look(1.0, "Jugador", frente.rotacion);
    for (double t = 0.25; t < p.segundos; t += 0.25) p.guion.Report(t, "Jugador");
    const auto eventos = Jugar(p);

    std::map<int, std::vector<json>> leyendas;  // by frame
    for (const json& c : DeTipo(eventos, "caption")) leyendas[c.at("frame").get<int>()].push_back(c);
    const auto jugador = Reportes(eventos, "Jugador");
    ASSERT_FALSE(jugador.empty());
    const std::set<std::string> direcciones{"left", "right", "ahead", "behind", "above", "below", "near"};

    int oidos = 0, lejanos = 0;
    for (const json& s : DeTipo(eventos, "sound")) {
        if (s.value("clip", "").rfind("paso_", 0) != 0 || !s.value("spatial", false)) continue;
        const int frame = s.at("frame").get<int>();
        auto r = jugador.upper_bound(frame);
        if (r == jugador.begin()) continue;
        --r;
        if (frame - r->first > Cuadros(0.3)) continue;  // the player moved since (a capture)
        // The ears are in the player's head, up to a metre over its origin.
        const float d = glm::distance(Vec(s.at("position")), Vec(r->second.at("position")) + glm::vec3(0, 0.5f, 0));
        const float fuerza = s.value("volume", 0.0f) * cerca / std::clamp(d, cerca, lejos);
        SCOPED_TRACE("step at frame " + std::to_string(frame) + ", " + std::to_string(d) + " m away");
        const auto& aqui = leyendas[frame];
        const auto pasos = std::count_if(aqui.begin(), aqui.end(),
                                         [](const json& c) { return c.value("text", "") == "Footsteps"; });
        if (fuerza > 0.3f) {
            ++oidos;
            ASSERT_EQ(pasos, 1) << "an audible step went uncaptioned";
            for (const json& c : aqui)
                if (c.value("text", "") == "Footsteps") {
                    EXPECT_TRUE(direcciones.count(c.value("direction", ""))) << c.dump();
                }
        } else if (fuerza < 0.14f) {
            ++lejanos;
            EXPECT_EQ(pasos, 0) << "a step too far to hear was captioned";
        }
    }
    EXPECT_GE(oidos, 3) << "the pursuer never came near enough to hear";
    EXPECT_GE(lejanos, 1) << "no step was heard from afar";

    // Every captioned step is a step heard in that frame; the scream of the attack is captioned too.
    for (const auto& [frame, lista] : leyendas)
        for (const json& c : lista)
            if (c.value("text", "") == "Footsteps") {
                const auto sonidos = DeTipo(eventos, "sound");
                EXPECT_TRUE(std::any_of(sonidos.begin(), sonidos.end(), [&, f = frame](const json& s) {
                    return s.at("frame").get<int>() == f && s.value("clip", "").rfind("paso_", 0) == 0;
                })) << "caption without a step at frame " << frame;
            }
    const auto ataques = DeTipo(eventos, "attack");
    ASSERT_FALSE(ataques.empty());
    const auto& enElAtaque = leyendas[ataques[0].at("frame").get<int>()];
    EXPECT_TRUE(std::any_of(enElAtaque.begin(), enElAtaque.end(),
                            [](const json& c) { return c.value("text", "") == "Scream"; }));
}

}  // namespace
}  // namespace noche::escenarios
