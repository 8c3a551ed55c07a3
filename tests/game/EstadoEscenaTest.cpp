// Item placement by difficulty, the hour counter and the hour label.
#include "game/EstadoEscena.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RegistroDeEventos.h"
#include "engine/app/EventLog.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "escape/PuertaFinal.h"
#include "game/EstadoJuego.h"
#include "game/ManagerIdioma.h"
#include "game/Pruebas.h"
#include "game/UI_Hora.h"

namespace noche {
namespace {

using D = EstadoJuego::Dificultad;
using engine::GameObject;

// Builds small worlds in code, without loading the project's scenes, and checks what EstadoEscena
// does in them. Casa fills the item lists and single-object fields and runs one frame; the
// placement tests then read back which objects stayed active and compare them with the sets below.
// The Hora fixture keeps a language manager, the scene state and a label in one world, and its
// tests advance the hour with SumarHora and read the counter, the label or the event log. The
// order of these names matters, because Casa pairs them by index with its own array of lists.
const std::vector<std::string> kListas = {"pinzas", "martillos", "tenazas", "codigos", "llavesOxidadas"};

// A house with `candidatos` spots per list and every single object, all visible until the first frame.
struct Casa {
    // With no difficulty the house has no settings object, as one started on its own.
    explicit Casa(std::optional<D> dificultad, bool extra, int candidatos = 3, std::uint32_t seed = 1)
        : world(seed) {
        // The options have to be set before the first frame at the end of this constructor, since
        // the placement made there depends on them.
        if (dificultad)
            world.CreateGameObject("EstadoJuego")
                ->AddComponent<EstadoJuego>()
                ->EstablecerOpciones(*dificultad, extra, false, false, std::nullopt);
        estado = world.CreateGameObject("EstadoEscena")->AddComponent<EstadoEscena>();
        // Must stay in the order of kListas: index l picks both the name and the vector, so
        // swapping two entries would file candidates under the wrong list.
        std::vector<GameObject*>* listas[] = {&estado->pinzas, &estado->martillos, &estado->tenazas,
                                              &estado->codigos, &estado->llavesOxidadas};
        for (std::size_t l = 0; l < kListas.size(); ++l)
            for (int i = 0; i < candidatos; ++i) {
                // With three candidates the first list gets pinzas0, pinzas1 and pinzas2. The same
                // pointer goes into porLista, so tests can look candidates up by list name.
                listas[l]->push_back(world.CreateGameObject(kListas[l] + std::to_string(i)));
                porLista[kListas[l]].push_back(listas[l]->back());
            }
        // Each pair holds the address of the field, not its value, because the loop assigns the
        // new object to the field through campo.
        for (auto [campo, nombre] :
             std::vector<std::pair<GameObject**, std::string>>{{&estado->soplete, "soplete"},
                                                               {&estado->llaveRoja, "llaveRoja"},
                                                               {&estado->llaveAzul, "llaveAzul"},
                                                               {&estado->cajaDeMadera, "cajaDeMadera"},
                                                               {&estado->electricidad, "electricidad"},
                                                               {&estado->madera, "madera"},
                                                               {&estado->candadoRojo, "candadoRojo"},
                                                               {&estado->candadoAzul, "candadoAzul"},
                                                               {&estado->soga, "soga"},
                                                               {&estado->tubo, "tubo"}}) {
            *campo = world.CreateGameObject(nombre);
            sueltos.push_back(*campo);
        }
        world.Step(1 / 60.f);  // placement runs at the first frame
    }
    // Returns names as a set, so creation order plays no part in the comparison and a failure
    // prints readable names.
    std::set<std::string> SueltosVisibles() const {
        std::set<std::string> out;
        for (GameObject* o : sueltos)
            if (o->activeSelf()) out.insert(o->name());
        return out;
    }
    // Counts by adding activeSelf as 0 or 1. A list name that was never filled makes at() throw
    // instead of passing as an empty list.
    int VisiblesEn(const std::string& lista) const {
        int n = 0;
        for (GameObject* o : porLista.at(lista)) n += o->activeSelf();
        return n;
    }

    // The raw pointers below refer to objects created in this world, so they are usable only while
    // it lives.
    engine::World world;
    EstadoEscena* estado = nullptr;
    std::map<std::string, std::vector<GameObject*>> porLista;
    std::vector<GameObject*> sueltos;
};

// One expected outcome. A list named in listasMostradas must show exactly one candidate and an
// unnamed one must show none; sueltos must match the visible single objects exactly, so an extra
// object fails as surely as a missing one.
struct Colocacion {
    D dificultad;
    bool extra;
    std::set<std::string> listasMostradas;
    std::set<std::string> sueltos;
};

const std::set<std::string> kCinco = {"pinzas", "martillos", "tenazas", "codigos", "llavesOxidadas"};
// The easy night without extra locks is the one case that leaves out llavesOxidadas.
const std::set<std::string> kCuatro = {"pinzas", "martillos", "tenazas", "codigos"};
const std::set<std::string> kTodos = {"soplete", "llaveRoja",   "llaveAzul",   "cajaDeMadera", "electricidad",
                                      "madera",  "candadoRojo", "candadoAzul", "soga",         "tubo"};
const std::set<std::string> kDificil = {"llaveRoja", "llaveAzul",   "cajaDeMadera", "electricidad",
                                        "madera",    "candadoRojo", "candadoAzul",  "soga"};
// Adds soplete and tubo to kDificil, which makes it the same ten names as kTodos.
const std::set<std::string> kDificilExtra = {"soplete",      "llaveRoja", "llaveAzul",   "cajaDeMadera",
                                             "electricidad", "madera",    "candadoRojo", "candadoAzul",
                                             "soga",         "tubo"};
const std::set<std::string> kNormal = {"llaveRoja", "llaveAzul",   "cajaDeMadera", "electricidad",
                                       "madera",    "candadoRojo", "candadoAzul"};
// Adds soga to kNormal, which gives the same eight names as kDificil.
const std::set<std::string> kNormalExtra = {"llaveRoja", "llaveAzul",   "cajaDeMadera", "electricidad",
                                            "madera",    "candadoRojo", "candadoAzul",  "soga"};
const std::set<std::string> kFacil = {"llaveRoja", "electricidad", "candadoRojo", "madera"};
// Adds three names to kFacil and ends up equal to kNormal's seven.
const std::set<std::string> kFacilExtra = {"llaveRoja", "electricidad", "candadoRojo", "madera",
                                           "llaveAzul", "cajaDeMadera", "candadoAzul"};

class ColocacionTest : public ::testing::TestWithParam<Colocacion> {};

TEST_P(ColocacionTest, ShowsOneOfEachDrawnListAndTheSingleObjectsOfTheMode) {
    const Colocacion& c = GetParam();
    Casa casa(c.dificultad, c.extra);
    for (const std::string& lista : kListas)
        EXPECT_EQ(casa.VisiblesEn(lista), c.listasMostradas.count(lista) ? 1 : 0) << lista;
    EXPECT_EQ(casa.SueltosVisibles(), c.sueltos);
}

// Extra locks change nothing for Extrema, and Fantasma expects the same sets as Dificil. The last
// row casts 7, a value outside the five modes above, and expects an empty house: every candidate
// and single object is hidden.
INSTANTIATE_TEST_SUITE_P(PorDificultad, ColocacionTest,
                         ::testing::Values(Colocacion{D::Extrema, false, kCinco, kTodos},
                                           Colocacion{D::Extrema, true, kCinco, kTodos},
                                           Colocacion{D::Dificil, false, kCinco, kDificil},
                                           Colocacion{D::Dificil, true, kCinco, kDificilExtra},
                                           Colocacion{D::Fantasma, false, kCinco, kDificil},
                                           Colocacion{D::Fantasma, true, kCinco, kDificilExtra},
                                           Colocacion{D::Normal, false, kCinco, kNormal},
                                           Colocacion{D::Normal, true, kCinco, kNormalExtra},
                                           Colocacion{D::Facil, false, kCuatro, kFacil},
                                           Colocacion{D::Facil, true, kCinco, kFacilExtra},
                                           Colocacion{static_cast<D>(7), true, {}, {}}));

// Without the menu's settings the house plays the default mode, the hard night without extra locks: what it
// places, and the locks its exit door waits for.
TEST(Colocacion, AHouseWithoutTheMenusSettingsPlaysTheDefaultMode) {
    // The second argument has no effect here, because without a difficulty no settings object is
    // created to receive it.
    Casa casa(std::nullopt, false);
    ASSERT_EQ(servicio<EstadoJuego>(casa.world), nullptr);
    for (const std::string& lista : kListas) EXPECT_EQ(casa.VisiblesEn(lista), 1) << lista;
    EXPECT_EQ(casa.SueltosVisibles(), kDificil);
    auto* puerta = casa.world.CreateGameObject("Puerta Final")->AddComponent<PuertaFinal>();
    // Compared with trabas_para for the hard mode rather than a fixed number, so the door and the
    // placement are held to the same default.
    EXPECT_EQ(puerta->trabas_a_desbloquear(), PuertaFinal::trabas_para(D::Dificil, false));
}

// Builds forty houses that differ only in their seed and collects the index of the visible pinzas
// candidate; all of 0, 1 and 2 must turn up at least once.
TEST(Colocacion, EveryCandidateCanBeDrawnAndASingleCandidateAlwaysIs) {
    std::set<int> elegidos;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Casa casa(D::Dificil, false, 3, seed);
        for (int i = 0; i < 3; ++i)
            if (casa.porLista["pinzas"][static_cast<std::size_t>(i)]->activeSelf()) elegidos.insert(i);
    }
    EXPECT_EQ(elegidos, (std::set<int>{0, 1, 2}));

    // Easy with extra locks shows all five lists, so each can be checked with its only candidate
    // at index 0.
    Casa uno(D::Facil, true, 1);
    for (const std::string& lista : kListas) EXPECT_TRUE(uno.porLista[lista][0]->activeSelf()) << lista;
}

// ---- hours -------------------------------------------------------------------------------------------

struct Hora : ::testing::Test {
    Hora() {
        GameObject* m = world.CreateGameObject("ManagerIdioma");
        manager = m->AddComponent<ManagerIdioma>();
        estado = world.CreateGameObject("EstadoEscena")->AddComponent<EstadoEscena>();
        etiqueta = world.CreateGameObject("Hora");
        // Deactivated before the components are added, so the label first becomes active inside
        // Mostrar, when a test asks for it.
        etiqueta->SetActive(false);
        texto = etiqueta->AddComponent<engine::Text>();
        // Starts fully transparent so that a test can tell the label set its own colour.
        texto->color = {0, 0, 0, 0};
        etiqueta->AddComponent<UI_Hora>();
    }
    // Reads the text straight after activation, with no frame in between, so it relies on the
    // label refreshing as it becomes active. Hiding it again lets the next call trigger another
    // refresh after the hour or language has changed.
    std::string Mostrar() {
        etiqueta->SetActive(true);
        std::string t = texto->text;
        etiqueta->SetActive(false);
        return t;
    }
    // Must be declared before world, which is constructed from it; members are initialised in
    // declaration order.
    pruebas::DatosTemporales datos;
    pruebas::MundoConDatos world{datos};
    ManagerIdioma* manager = nullptr;
    EstadoEscena* estado = nullptr;
    GameObject* etiqueta = nullptr;
    engine::Text* texto = nullptr;
};

TEST_F(Hora, FiveCapturesLeaveALifeAndTheSixthLosesTheGame) {
    EXPECT_EQ(estado->ObtenerHora(), 0);
    for (int i = 0; i < 5; ++i) estado->SumarHora();
    EXPECT_EQ(estado->ObtenerHora(), 5);
    EXPECT_FALSE(estado->SinVidas());
    estado->SumarHora();
    EXPECT_TRUE(estado->SinVidas());
}

// The two languages differ only at hour five, where the English text ends in a space and the
// Spanish one does not. That space is what shows which branch ran, so it must not be trimmed.
TEST_F(Hora, LabelReadsTheHourWithTheLastDayWarningPerLanguage) {
    const std::vector<std::string> ingles = {"00:00", "01:00", "02:00",
                                             "03:00", "04:00", "05:00 The last day "};
    const std::vector<std::string> espanol = {"00:00", "01:00", "02:00",
                                              "03:00", "04:00", "05:00 The last day"};
    for (int h = 0; h <= 5; ++h) {
        if (h > 0) estado->SumarHora();
        // The first five characters are the clock alone: "05:00 The last day " is cut to "05:00",
        // so ObtenerHoraEnTexto must not carry the warning.
        EXPECT_EQ(estado->ObtenerHoraEnTexto(), ingles[static_cast<std::size_t>(h)].substr(0, 5));
        manager->idioma = "en";
        EXPECT_EQ(Mostrar(), ingles[static_cast<std::size_t>(h)]) << h;
        manager->idioma = "es";
        EXPECT_EQ(Mostrar(), espanol[static_cast<std::size_t>(h)]) << h;
    }
    EXPECT_EQ(texto->color, glm::vec4(1, 1, 1, 1));
}

TEST_F(Hora, WithoutALanguageManagerTheLabelIsEnglish) {
    world.Destroy(&manager->gameObject());
    // The frame after Destroy lets the removal take effect; the assertion below confirms that the
    // service is gone before the label is read.
    world.Step(1 / 60.f);
    ASSERT_EQ(servicio<ManagerIdioma>(world), nullptr);
    for (int i = 0; i < 5; ++i) estado->SumarHora();
    EXPECT_EQ(Mostrar(), "05:00 The last day ");
}

// Seven calls give eight events: game_lost comes once, right after the sixth hour and with that
// same hour, and the seventh call logs only its hour.
TEST_F(Hora, EachHourIsLoggedAndTheSixthAlsoLosesTheGame) {
    const auto archivo = datos.dir() / "eventos.jsonl";
    std::filesystem::create_directories(datos.dir());
    ASSERT_TRUE(engine::EventLog::Open(archivo));
    RegistrarEventos(world);
    for (int i = 0; i < 7; ++i) estado->SumarHora();
    // Closed before reading, so that the log is complete on disk when the file is opened below.
    engine::EventLog::Close();
    std::vector<std::pair<std::string, int>> eventos;
    std::ifstream in(archivo);
    for (std::string linea; std::getline(in, linea);) {
        // Each line is a JSON object of its own. An event without a text "ev" or a numeric "hour"
        // makes get throw, which fails the test.
        auto j = nlohmann::json::parse(linea);
        eventos.emplace_back(j["ev"].get<std::string>(), j["hour"].get<int>());
    }
    EXPECT_EQ(eventos, (std::vector<std::pair<std::string, int>>{{"hour", 1},
                                                                 {"hour", 2},
                                                                 {"hour", 3},
                                                                 {"hour", 4},
                                                                 {"hour", 5},
                                                                 {"hour", 6},
                                                                 {"game_lost", 6},
                                                                 {"hour", 7}}));
}

}  // namespace
}  // namespace noche
