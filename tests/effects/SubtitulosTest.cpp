// Captions of what is heard: where a sound comes from relative to the view, which sounds get a line, how
// lines merge and fade, and the options' switch that turns them on in the house at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "effects/Subtitulos.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Eventos.h"
#include "game/ManagerIdioma.h"
#include "game/Pruebas.h"
#include "game/UI_Canvas.h"

namespace noche::pruebas {
namespace {

using Dir = Subtitulos::Direccion;

TEST(Subtitulos_, LaDireccionEsRelativaALaVista) {
    struct Caso {
        glm::vec3 adelante, fuente;
        Dir esperada;
    };
    const glm::vec3 z{0, 0, 1}, x{1, 0, 0};
    for (const Caso& c : {
             Caso{z, {0, 0, 5}, Dir::Delante},     Caso{z, {0, 0, -5}, Dir::Detras},
             Caso{z, {5, 0, 0}, Dir::Derecha},     Caso{z, {-5, 0, 1}, Dir::Izquierda},
             Caso{z, {1, 4, 1}, Dir::Arriba},      Caso{z, {0, -3, 2}, Dir::Abajo},
             // Steps on the player's own floor come from under the ears, yet from a side.
             Caso{z, {0, -1.5f, 1.2f}, Dir::Delante},
             Caso{z, {0.3f, 0, 0.3f}, Dir::Cerca},
             // Facing +X the world's +Z is on the left and -X behind.
             Caso{x, {0, 0, 5}, Dir::Izquierda},   Caso{x, {-5, 0, 0}, Dir::Detras},
             Caso{x, {0, 0, -5}, Dir::Derecha},
             // Looking down at the floor the sides still follow the heading; steps one storey up are above
             // and one down below, however far along.
             Caso{glm::normalize(glm::vec3(0, -0.9f, 0.1f)), {4, 0.5f, 0}, Dir::Derecha},
             Caso{z, {8, 1.3f, 6}, Dir::Arriba},   Caso{z, {-9, -4.4f, 3}, Dir::Abajo},
         }) {
        SCOPED_TRACE(testing::Message() << "facing " << c.adelante.x << "," << c.adelante.y << "," << c.adelante.z
                                        << " source " << c.fuente.x << "," << c.fuente.y << "," << c.fuente.z);
        EXPECT_EQ(Subtitulos::DireccionDe({0, 0, 0}, c.adelante, c.fuente), c.esperada);
    }
}

// The ears at the origin facing +Z, the captions on with three lines, and what they reported.
struct Oyente : ::testing::Test {
    DatosTemporales datos;
    MundoConDatos world{datos};
    engine::AudioSystem audio{world};
    Subtitulos* subtitulos = nullptr;
    std::vector<std::string> registro;  // "text|direction"
    engine::Subscription oido;

    Oyente() {
        world.CreateGameObject("Oidos")->AddComponent<engine::AudioListener>();
        engine::GameObject* g = world.CreateGameObject("Subtitulos");
        g->SetActive(false);
        subtitulos = g->AddComponent<Subtitulos>();
        for (int i = 0; i < 3; ++i)
            subtitulos->lineas.push_back(world.CreateGameObject("Linea")->AddComponent<engine::Text>());
        g->SetActive(true);
        world.Step(1 / 60.0f);
        subtitulos->Mostrar(true);
        oido = world.events().On<SubtituloMostrado>([this](const SubtituloMostrado& e) {
            registro.push_back(std::string(e.texto) + "|" + std::string(e.direccion));
        });
    }
    void En(const char* clip, glm::vec3 donde, float volumen = 1.0f) {
        clips.emplace_back(std::make_unique<engine::AudioClip>(clip));
        engine::AudioSource::PlayClipAtPoint(world, clips.back().get(), donde, volumen);
    }
    // Heard as is, like the player's own sounds and the music.
    void EnLaCabeza(const char* clip) {
        clips.emplace_back(std::make_unique<engine::AudioClip>(clip));
        auto* s = world.CreateGameObject("Cabeza")->AddComponent<engine::AudioSource>();
        s->PlayOneShot(clips.back().get());
    }
    std::vector<std::string> Lineas() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < 3; ++i)
            if (!subtitulos->texto(i).empty()) out.emplace_back(subtitulos->texto(i));
        return out;
    }
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

TEST_F(Oyente, LosPasosDelPerseguidorSeLeenConSuLadoYLosDelJugadorNo) {
    EnLaCabeza("respiracion");
    EnLaCabeza("latido");
    EnLaCabeza("paso_madera_1");  // the player's own steps
    En("respiracion", {0, 0, 2});
    EXPECT_TRUE(Lineas().empty());
    EXPECT_TRUE(registro.empty());

    En("paso_madera_2", {0, 0, -3});
    EXPECT_EQ(Lineas(), std::vector<std::string>{"[Footsteps — behind]"});
    EXPECT_EQ(registro, std::vector<std::string>{"Footsteps|behind"});
    // The music of a chase has no place; it is captioned all the same.
    EnLaCabeza("musica_persecucion");
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"[Footsteps — behind]", "[Chase music]"}));
}

TEST_F(Oyente, UnSonidoRepetidoRenuevaSuLineaYLasMasViejasCedenSuLugar) {
    En("paso_madera_1", {0, 0, -3});
    En("abrir_puerta_2", {-4, 0, 0});
    En("paso_madera_3", {4, 0, 0});  // the same caption, now from the right: it moves down, refreshed
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"[Door opens — left]", "[Footsteps — right]"}));
    En("piso_cruje_1", {0, 0, 3});
    En("perro_ladrido", {0, 3, 1});
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"[Footsteps — right]", "[Floor creaks — ahead]",
                                                  "[Dog barking — above]"}));
    // A few seconds later every line has faded away.
    world.StepSeconds(6.0f);
    EXPECT_TRUE(Lineas().empty());
}

TEST_F(Oyente, LoLejanoSeLeeMasTenueYLoInaudibleNoSeLee) {
    En("caida_objeto_1", {0, 0, 1.5f});
    const float cerca = subtitulos->lineas[2]->color.a;
    En("romper_vidrio", {0, 0, 5});  // a fifth as loud
    const float lejos = subtitulos->lineas[2]->color.a;
    EXPECT_GT(cerca, lejos);
    EXPECT_GT(lejos, 0.0f);
    En("escopeta_disparo", {0, 0, 40});
    En("cerrar_puerta", {0, 0, 1}, 0.05f);
    EXPECT_EQ(Lineas().size(), 2u);
}

TEST_F(Oyente, UnSonidoConstanteSeRecuerdaMientrasSuena) {
    engine::GameObject* g = world.CreateGameObject("Calefon");
    g->transform().setPosition({3, 0, 0});
    auto* calefon = g->AddComponent<engine::AudioSource>();
    engine::AudioClip silbido{"calefon_vapor"};
    calefon->setClip(&silbido);
    calefon->setLoop(true);
    calefon->setSpatialBlend(1);
    calefon->Play();
    EXPECT_EQ(Lineas(), std::vector<std::string>{"[Heater hissing — right]"});
    world.StepSeconds(20.0f);
    EXPECT_EQ(Lineas(), std::vector<std::string>{"[Heater hissing — right]"}) << "long after it started";
    EXPECT_GE(registro.size(), 5u);
    calefon->Stop();
    world.StepSeconds(5.0f);
    EXPECT_TRUE(Lineas().empty());
}

TEST_F(Oyente, EnPausaEsperanSinVerseYLuegoSiguen) {
    En("cerrar_puerta", {0, 0, 2});
    world.time().setTimeScale(0);
    world.StepSeconds(10.0f);
    EXPECT_EQ(subtitulos->lineas[2]->color.a, 0.0f);
    world.time().setTimeScale(1);
    world.Step(1 / 60.0f);
    EXPECT_EQ(Lineas(), std::vector<std::string>{"[Door shuts — ahead]"});
    EXPECT_GT(subtitulos->lineas[2]->color.a, 0.0f);
}

TEST_F(Oyente, EnEspañolYApagadosNada) {
    world.CreateGameObject("ManagerIdioma")->AddComponent<ManagerIdioma>();
    world.Step(1 / 60.0f);
    servicio<ManagerIdioma>(world)->EstablecerIdioma(1);
    En("paso_baldosa_1", {0, 0, -2});
    EXPECT_EQ(Lineas(), std::vector<std::string>{"[Pasos — detrás]"});

    subtitulos->Mostrar(false);
    EXPECT_TRUE(Lineas().empty());
    En("paso_baldosa_2", {0, 0, -2});
    EXPECT_TRUE(Lineas().empty());
}

// The switch is off until the player turns it on; the choice is stored and reaches the house's captions
// at once.
TEST(Subtitulos_, ElInterruptorEmpiezaApagadoSeGuardaYSeAplicaEnElActo) {
    DatosTemporales datos;
    MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Scene"));
    m.world.Step(1 / 60.0f);
    Subtitulos* subtitulos = servicio<Subtitulos>(m.world);
    ASSERT_NE(subtitulos, nullptr);
    EXPECT_FALSE(subtitulos->activos());

    // In the pause panel, shown as its button would.
    servicio<UI_Canvas>(m.world)->cartel_configuracion->SetActive(true);
    m.world.Step(1 / 60.0f);
    engine::GameObject* interruptor = m.world.Find("Subtitulos");
    ASSERT_NE(interruptor, nullptr);
    auto* toggle = interruptor->GetComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(datos.Releidos().HasKey("captions")) << "showing the switch stores nothing";

    toggle->SetIsOn(true);
    EXPECT_TRUE(subtitulos->activos());
    EXPECT_EQ(datos.Releidos().GetInt("captions", -1), 1);

    // The next night starts with them on; switched off they are stored off.
    ASSERT_TRUE(m.Cargar("Scene"));
    m.world.Step(1 / 60.0f);
    EXPECT_TRUE(servicio<Subtitulos>(m.world)->activos());
    servicio<UI_Canvas>(m.world)->cartel_configuracion->SetActive(true);
    m.world.Step(1 / 60.0f);
    toggle = m.world.Find("Subtitulos")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn);
    toggle->SetIsOn(false);
    EXPECT_FALSE(servicio<Subtitulos>(m.world)->activos());
    EXPECT_EQ(datos.Releidos().GetInt("captions", -1), 0);
}

}  // namespace
}  // namespace noche::pruebas
