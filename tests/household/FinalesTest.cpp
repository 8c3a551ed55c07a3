// The night's finales and the modes around them: the options' stored switches and the looks they pick,
// the practice caption, the eight-piece picture and each ending's chain of volumes and timers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Eventos.h"
#include "game/Pruebas.h"
#include "household/CuadroDeOchoPiezas.h"
#include "household/Finales.h"
#include "household/Liberarse.h"
#include "household/Practica.h"
#include "household/TexturasDeLaOpcion.h"
#include "menu/nightmareOnOff.h"
#include "menu/skinOnOff.h"
#include "support/Proyecto.h"

namespace noche::pruebas {
namespace {

// Endings and mode switches are run here by hand: handlers are called directly, the world is
// stepped a sixtieth of a second at a time, and the result is read from active flags, materials
// and events. The fixture gives the world a temporary data store before loading the project, makes
// the tagged player, and records ending names and piece counts in the order they arrive.
// Components that act on waking are built on an inactive object, filled in, and only then
// activated. Table tests over stored values and captions make a fresh world for each row, while
// the endings share the fixture's world one after another.
struct Finales : ::testing::Test {
    DatosTemporales datos;
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::GameObject* jugador = nullptr;
    std::vector<std::string> finales;
    std::vector<int> piezas;
    engine::Subscription oidoFinal, oidoPiezas;

    void SetUp() override {
        datos.Dar(world);
        CargarProyecto(world);
        jugador = world.CreateGameObject("Jugador");
        jugador->setTag("Jugador");
        jugador->AddComponent<engine::SphereCollider>();
        oidoFinal = world.events().On<FinalDeLaNoche>(
            [this](const FinalDeLaNoche& e) { finales.emplace_back(e.nombre); });
        oidoPiezas = world.events().On<PiezasDelCuadro>(
            [this](const PiezasDelCuadro& e) { piezas.push_back(e.piezas); });
    }
    // The player's collider is passed straight to a volume's OnTriggerEnter, so the volumes in
    // these tests need no collider and nobody has to move.
    engine::Collider& Entra() { return *jugador->GetComponent<engine::Collider>(); }
    // Hidden objects serve two ends: targets that a component should reveal, and hosts whose
    // fields are filled before they are switched on.
    engine::GameObject* Oculto(const std::string& nombre) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->SetActive(false);
        return g;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    void Guardar(std::string_view clave, std::optional<int> v) {
        if (v) datos.directorio().Settings().SetInt(clave, *v);
    }
};

// The stored value wins over the widget each frame, yet only exactly 1 picks the nightmare texture; a
// damaged settings file reads as nothing stored.
TEST_F(Finales, TheNightmareSwitchFollowsItsStoredValueAndOnlyOnePicksTheTexture) {
    // The expected switch and the expected texture are separate fields because they can differ: a
    // stored 2 turns the toggle and its text on but leaves the normal texture.
    struct Caso {
        std::optional<int> guardado;
        bool encendido;
        bool pesadilla;
        const char* archivo = nullptr;  // the settings file as found, instead of a stored value
    };
    // The last two rows damage the file in different ways, a word where a number belongs and a
    // missing closing brace, and both must end like the first row, with nothing stored.
    for (const Caso c : {Caso{std::nullopt, false, false}, Caso{0, false, false}, Caso{1, true, true},
                         Caso{2, true, false}, Caso{std::nullopt, false, false, R"({"NightMareOnOff": "on"})"},
                         Caso{std::nullopt, false, false, "{\"NightMareOnOff\": 1"}}) {
        SCOPED_TRACE(c.archivo ? c.archivo : c.guardado ? std::to_string(*c.guardado) : "absent");
        DatosTemporales propios;
        engine::World w;
        propios.Dar(w);
        CargarProyecto(w);
        if (c.guardado) propios.directorio().Settings().SetInt(nightmareOnOff::kClave, *c.guardado);
        if (c.archivo) {
            // The folder is created first, since opening a stream for writing makes the file but
            // not the directories above it.
            std::filesystem::create_directories(propios.dir());
            std::ofstream(propios.dir() / "settings.json") << c.archivo;
        }

        engine::GameObject* opcion = w.CreateGameObject("Pesadilla");
        auto* toggle = opcion->AddComponent<engine::Toggle>();
        // Toggle and text start opposite to what the row expects, so only the component's own work
        // can make the checks pass.
        toggle->isOn = !c.encendido;
        engine::GameObject* texto = w.CreateGameObject("Texto");
        texto->SetActive(!c.encendido);
        opcion->AddComponent<nightmareOnOff>()->extraScaryText = texto;

        engine::Texture2D normal(1, 1), noche(1, 1);
        // One material fills both slots of both walls, so a texture written into it directly would
        // show on everything that uses it.
        engine::Material compartido(engine::Shader::Find("Standard"));
        auto pared = [&](const char* nombre) {
            engine::GameObject* g = w.CreateGameObject(nombre);
            // The wall stays off until both textures are in place, so the component wakes with its
            // fields filled.
            g->SetActive(false);
            g->AddComponent<engine::MeshRenderer>()->materials = {&compartido, &compartido};
            auto* cambio = g->AddComponent<changeTextureNightmareSecond>();
            cambio->normalTexture = &normal;
            cambio->nightmareTexture = &noche;
            g->SetActive(true);
            return g->GetComponent<engine::MeshRenderer>();
        };
        engine::MeshRenderer* r = pared("Pared");
        engine::MeshRenderer* otra = pared("Otra Pared");
        w.Step(1.0f / 60.0f);

        EXPECT_EQ(toggle->isOn, c.encendido);
        EXPECT_EQ(texto->activeSelf(), c.encendido);
        // The second of the two slots is the one whose texture changes.
        EXPECT_EQ(r->materials[1]->mainTexture(), c.pesadilla ? &noche : &normal);
        // The slot above now has a texture while the shared material still has none, so the slot
        // must hold a different material.
        EXPECT_EQ(compartido.mainTexture(), nullptr) << "the other renderers keep the shared material";
        // The pointers are compared, not the textures: two separate copies with the same picture
        // would fail here.
        EXPECT_EQ(otra->materials[1], r->materials[1]) << "walls of one paper share its copy, to draw as one";
        EXPECT_EQ(r->gameObject().GetComponent<changeTextureNightmareSecond>(), nullptr)
            << "done, it leaves the wall to the static batches";
    }
}

TEST_F(Finales, TurningTheSkinSwitchStoresItAndTheNextSceneWearsTheSkin) {
    engine::GameObject* opcion = world.CreateGameObject("Skin");
    auto* toggle = opcion->AddComponent<engine::Toggle>();
    toggle->isOn = false;
    engine::GameObject* texto = Oculto("Texto");
    opcion->AddComponent<skinOnOff>()->extraScaryText = texto;
    // The switch gets a frame to start before it is turned, with nothing stored yet.
    Frames(1);

    toggle->SetIsOn(true);
    Frames(1);
    EXPECT_TRUE(toggle->isOn) << "the stored value, now 1, holds the toggle on";
    EXPECT_TRUE(texto->activeSelf());
    // The store is asked as well as the toggle, because a toggle can be on without the change
    // having been saved.
    EXPECT_EQ(datos.Releidos().GetInt(kClaveSkin), 1);

    // One pixel is enough, as only the textures' addresses are compared.
    engine::Texture2D normal(1, 1), skin(1, 1);
    engine::GameObject* cuerpo = Oculto("Cuerpo");
    auto* r = cuerpo->AddComponent<engine::MeshRenderer>();
    engine::Material m(engine::Shader::Find("Standard"));
    r->materials = {&m};
    auto* cambio = cuerpo->AddComponent<changeTextureSkin>();
    cambio->normalTexture = &normal;
    cambio->skinTexture = &skin;
    cuerpo->SetActive(true);
    Frames(1);
    EXPECT_EQ(r->materials[0]->mainTexture(), &skin);

    // On a figure, whose body comes with its prefab: the skinned body below it wears the skin, not the
    // hook in its hand that comes first.
    engine::GameObject* figura = Oculto("Figura");
    // The hook is attached before the body, so a search that took the first renderer below the
    // figure would dress the hook.
    engine::GameObject* gancho = world.CreateGameObject("Gancho");
    gancho->transform().SetParent(&figura->transform(), false);
    auto* rGancho = gancho->AddComponent<engine::MeshRenderer>();
    rGancho->materials = {&m};
    engine::GameObject* piel = world.CreateGameObject("Cuerpo");
    piel->transform().SetParent(&figura->transform(), false);
    auto* rPiel = piel->AddComponent<engine::SkinnedMeshRenderer>();
    rPiel->materials = {&m};
    auto* enLaFigura = figura->AddComponent<changeTextureSkin>();
    enLaFigura->normalTexture = &normal;
    enLaFigura->skinTexture = &skin;
    figura->SetActive(true);
    Frames(1);
    EXPECT_EQ(rPiel->materials[0]->mainTexture(), &skin);
    // The hook still points to the very material it was given, so it received neither the skin nor
    // a copy.
    EXPECT_EQ(rGancho->materials[0], &m);

    toggle->SetIsOn(false);
    Frames(1);
    EXPECT_FALSE(texto->activeSelf());
    // Turning the switch off is saved too, as 0.
    EXPECT_EQ(datos.Releidos().GetInt(kClaveSkin), 0);
}

// `Practice` reads the caption in any case; `PracticeMode` wants "Practice" as written.
TEST_F(Finales, ThePracticeCaptionSendsThePursuerAwayAndOnlyTheExactWordHidesTheScripts) {
    // The two flags are separate because the two components read the same caption by different
    // rules.
    struct Caso {
        const char* texto;
        bool sinPsicopata;
        bool sinScripts;
    };
    // "Practice mode" is the telling row: it is not the whole word, so the pursuer stays, yet it
    // contains the word as written, so the scripts go. "PRACTICE" gives the reverse. The last two
    // rows check that other captions leave both objects alone.
    for (const Caso c :
         {Caso{"practice", true, false}, Caso{"Practice", true, true}, Caso{"PRACTICE", true, false},
          Caso{"Practice mode", false, true}, Caso{"Normal", false, false}, Caso{"", false, false}}) {
        SCOPED_TRACE(c.texto);
        engine::World w;
        CargarProyecto(w);
        engine::GameObject* psicopata = w.CreateGameObject("Psicopata");
        engine::GameObject* scripts = w.CreateGameObject("Scripts");
        engine::GameObject* etiqueta = w.CreateGameObject("Etiqueta");
        etiqueta->AddComponent<engine::Text>()->text = c.texto;
        engine::GameObject* g = w.CreateGameObject("Modo");
        g->SetActive(false);
        auto* practice = g->AddComponent<Practice>();
        practice->psicopata = psicopata;
        practice->text = etiqueta->GetComponent<engine::Text>();
        auto* modo = g->AddComponent<PracticeMode>();
        modo->practiceScripts = scripts;
        // This component takes the object that carries the caption, while the one above takes the
        // Text itself.
        modo->label = etiqueta;
        g->SetActive(true);
        w.Step(1.0f / 60.0f);
        EXPECT_EQ(psicopata->activeSelf(), !c.sinPsicopata);
        EXPECT_EQ(scripts->activeSelf(), !c.sinScripts);
    }
}

TEST_F(Finales, SevenPiecesOfEightLeaveThePassageShutAndTheEighthOpensIt) {
    engine::GameObject* sala = Oculto("Sala");
    auto* cuadro = sala->AddComponent<ActivePuzzles>();
    engine::GameObject* pasaje = Oculto("Pasaje");
    engine::GameObject* faltan = Oculto("Faltan8");
    auto* cartel = faltan->AddComponent<engine::Animator>();
    // The signs are judged by whether their animator is enabled, so it has to start disabled.
    cartel->setEnabled(false);
    engine::GameObject* bien = Oculto("BuenTrabajo");
    auto* aplauso = bien->AddComponent<engine::Animator>();
    aplauso->setEnabled(false);
    cuadro->finalToOpen = pasaje;
    cuadro->youNeed8PiecesObject = faltan;
    cuadro->goodJobObject = bien;
    std::vector<GetPicturePart*> tomas;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* pieza = Oculto("Pieza" + std::to_string(i));
        cuadro->puzzlesToActivate.push_back(pieza);
        engine::GameObject* volumen = world.CreateGameObject("Toma" + std::to_string(i));
        tomas.push_back(volumen->AddComponent<GetPicturePart>());
        // The piece object is the only link between a volume and the picture: the volume knows its
        // piece, the picture keeps the same object in its list, and neither is given the other.
        tomas.back()->partOfPicture = pieza;
    }
    sala->SetActive(true);
    Frames(1);
    EXPECT_TRUE(piezas.empty()) << "nothing counts before the player walks in";

    // Walking in shows the pieces and the sign and reports the first count, 8.
    cuadro->OnTriggerEnter(Entra());
    Frames(1);
    EXPECT_TRUE(cuadro->puzzlesToActivate[3]->activeSelf());
    EXPECT_TRUE(cartel->enabled());
    // A frame follows each take so that every count is seen on its own: seven takes bring 8 down
    // to 1.
    for (int i = 0; i < 7; ++i) {
        tomas[static_cast<std::size_t>(i)]->OnTriggerEnter(Entra());
        Frames(1);
    }
    EXPECT_EQ(cuadro->piezasQueQuedan(), 1);
    EXPECT_FALSE(pasaje->activeSelf());
    EXPECT_FALSE(aplauso->enabled());

    // Both touches fall within the same frame, before the picture has had a chance to count;
    // together they may lower the count only from 1 to 0.
    tomas[7]->OnTriggerEnter(Entra());
    tomas[7]->OnTriggerEnter(Entra());  // a second touch of a piece already taken takes nothing
    Frames(2);
    EXPECT_TRUE(pasaje->activeSelf());
    EXPECT_TRUE(aplauso->enabled());
    // Nine reports: 8 on entry, then one for each piece taken. The two frames run after the last
    // take must not add a second 0.
    EXPECT_EQ(piezas, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

// Each finale's chain, from the scene as it stands to the ending shown and announced.
TEST_F(Finales, EachEndingRunsItsChainToTheObjectItShows) {
    struct Caso {
        const char* nombre;
        std::function<engine::GameObject*(Finales&)> cadena;  // runs the chain, gives what should show
    };
    // Each row's name is also the name the ending must announce. The chains take the fixture as a
    // parameter, and what one row builds stays in the world while the next ones run.
    const std::vector<Caso> casos = {
        {"basement",
         [](Finales& f) {
             engine::GameObject* fin = f.Oculto("Sotano");
             auto* v = f.world.CreateGameObject("Volumen")->AddComponent<FinalStarted>();
             v->basementEnd = fin;
             f.Frames(1);
             v->OnTriggerEnter(f.Entra());
             return fin;
         }},
        {"extreme",
         [](Finales& f) {
             engine::GameObject* fin = f.Oculto("Extremo");
             auto* v = f.world.CreateGameObject("Volumen")->AddComponent<ExtremeEndingScript>();
             v->targetObject = fin;
             f.Frames(1);
             v->OnTriggerEnter(f.Entra());
             return fin;
         }},
        {"secret",
         [](Finales& f) {
             engine::GameObject* vorla = f.world.CreateGameObject("Vorla");
             engine::GameObject* mama = f.Oculto("Mama");
             // This ending needs no one to walk in: it acts once its object is switched on, so the
             // object stays off until both fields are set.
             engine::GameObject* g = f.Oculto("Secreto");
             auto* s = g->AddComponent<SecretEndingScript>();
             s->vorlaParent = vorla;
             s->kessalyMom = mama;
             g->SetActive(true);
             f.Frames(1);
             EXPECT_FALSE(vorla->activeSelf());
             return mama;
         }},
        {"good",
         [](Finales& f) {
             engine::GameObject* fin = f.Oculto("Bueno");
             engine::GameObject* caja = f.world.CreateGameObject("Caja");
             caja->AddComponent<engine::BoxCollider>();
             auto* rb = caja->AddComponent<engine::Rigidbody>();
             // The box starts held, and the ending waits for its release; time alone, here half a
             // second, must not bring it.
             rb->setIsKinematic(true);
             auto* s = f.world.CreateGameObject("Final")->AddComponent<StartEnd>();
             s->rigidbody = rb;
             s->goodEndingObject = fin;
             f.Frames(30);
             EXPECT_FALSE(fin->activeSelf()) << "held still, the good ending waits";
             rb->setIsKinematic(false);
             f.Frames(2);
             return fin;
         }},
        {"game_over",
         [](Finales& f) {
             engine::GameObject* pantalla = f.Oculto("GameOver");
             engine::GameObject* ragdoll = f.Oculto("Ragdoll");
             auto* r = f.world.CreateGameObject("Riven")->AddComponent<RivenDie>();
             r->ragdoll = ragdoll;
             r->gameOverScreen = pantalla;
             r->StartTimer();
             // Twenty seconds counted, then sixty with the timer stopped, then sixteen more. The
             // first twenty were not enough to show the screen, so sixteen alone could not be
             // either: it appears only if the stop kept the earlier twenty, making thirty-six.
             f.Frames(20 * 60);
             r->StopTimer();
             f.Frames(60 * 60);
             EXPECT_FALSE(pantalla->activeSelf()) << "a paused timer keeps what it had";
             r->StartTimer();
             f.Frames(16 * 60);
             EXPECT_TRUE(ragdoll->activeSelf());
             return pantalla;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Emptied for each row, so the list compared below holds only what was announced during
        // that row, including any repeat from an earlier ending.
        finales.clear();
        engine::GameObject* mostrado = c.cadena(*this);
        // One more frame after the chain, in which an ending that announces itself every frame
        // would add a second entry.
        Frames(1);
        EXPECT_TRUE(mostrado->activeSelf());
        EXPECT_EQ(finales, std::vector<std::string>{c.nombre}) << "announced once";
    }
}

TEST_F(Finales, TheIronDoorsOpenOnAPressOnlyWhileTheirPictureShows) {
    engine::Input input;
    world.AddSubsystem(&input);
    engine::GameObject* puertas = world.CreateGameObject("Puertas");
    auto* abre = puertas->AddComponent<engine::Animator>();
    // The doors open by having their animator enabled, so it starts disabled.
    abre->setEnabled(false);
    engine::GameObject* imagen = Oculto("Imagen");
    auto* s = world.CreateGameObject("Final2")->AddComponent<StartFinal2>();
    s->ironDoors = puertas;
    // The image component itself is left alone; the picture is shown and hidden through its
    // object.
    s->rawImage = imagen->AddComponent<engine::RawImage>();
    // A click, on a phone a finger anywhere on the screen, or the use key.
    const std::function<void(bool)> presses[] = {
        [&](bool down) { input.SetMouseButton(0, down); },
        [&](bool down) { input.SetKey("E", down); },
        [&](bool down) { down ? input.TouchDown(2, {640, 200}) : input.TouchUp(2, {640, 200}); },
    };
    for (const auto& press : presses) {
        // A frame down and a frame up make one whole press, so the next one is again a new press
        // and not the same one held.
        auto pulsar = [&] {
            press(true);
            Frames(1);
            press(false);
            Frames(1);
        };
        // The doors are shut again for each kind of press, as the previous kind left them open.
        // The picture needs no reset, because the press that opens the doors also hides it.
        abre->setEnabled(false);
        pulsar();
        EXPECT_FALSE(abre->enabled()) << "no picture, no doors";
        imagen->SetActive(true);
        pulsar();
        EXPECT_TRUE(abre->enabled());
        EXPECT_FALSE(imagen->activeSelf());
    }
    // The input lives only in this test, so it must leave the fixture's world before it is
    // destroyed.
    world.RemoveSubsystem(&input);
}

// Held: the struggle shows while its start marker does; the recovery plays on the first press only.
TEST_F(Finales, TheStruggleFollowsItsMarkersAndTheRecoveryPlaysOnce) {
    engine::GameObject* inicio = Oculto("Inicio");
    // The struggle starts visible with its marker off, so the first check shows that the
    // controller hides it.
    engine::GameObject* lucha = world.CreateGameObject("Lucha");
    auto* control = world.CreateGameObject("Control")->AddComponent<InteractFreeController>();
    control->InteractFreeStart = inicio;
    control->InteractFree = lucha;
    Frames(1);
    EXPECT_FALSE(lucha->activeSelf());
    inicio->SetActive(true);
    Frames(1);
    EXPECT_TRUE(lucha->activeSelf());

    engine::GameObject* paso = world.CreateGameObject("Paso");
    engine::GameObject* cuerpo = Oculto("Cuerpo");
    auto* anim = cuerpo->AddComponent<engine::Animator>();
    auto* boton = world.CreateGameObject("Boton")->AddComponent<engine::Button>();
    engine::GameObject* g = Oculto("Liberarse");
    auto* libre = g->AddComponent<InteractGetAway1>();
    libre->button = boton;
    // Whatever the list's name suggests, the first press is expected to turn this active object
    // off.
    libre->objectsToActivate = {paso};
    libre->animator = anim;
    g->SetActive(true);
    // The button's handler is attached once the object is active, so the frame comes before the
    // first press.
    Frames(1);
    boton->onClick.Invoke();
    EXPECT_FALSE(paso->activeSelf());
    EXPECT_TRUE(libre->isActivated);
    // Switched back on by hand, so that a second press that still worked would be seen turning it
    // off.
    paso->SetActive(true);
    boton->onClick.Invoke();
    EXPECT_TRUE(paso->activeSelf()) << "later presses do nothing";
}

TEST_F(Finales, TheCameraPushEndsExactlyOnItsPoint) {
    engine::Transform* camara = &world.CreateGameObject("Camara")->transform();
    engine::Transform* punto = &world.CreateGameObject("Punto")->transform();
    punto->setPosition({10, 0, 0});
    auto* s = world.CreateGameObject("Empuje")->AddComponent<StartHit>();
    s->camera = camara;
    s->point = punto;
    // 150 frames are 2.5 seconds and should cover 5 of the 10 units, which makes the whole push
    // five seconds long.
    Frames(150);
    EXPECT_NEAR(camara->position().x, 5.0f, 0.2f) << "half way at half time";
    // The total is now 310 frames, about 5.17 seconds, a little past the end, so the camera must
    // also stay put once it has arrived.
    Frames(160);
    // Exact equality, with no tolerance: summed frame times would stop slightly short of the point
    // or beyond it unless the end is clamped to it.
    EXPECT_EQ(camara->position(), punto->position());
}

}  // namespace
}  // namespace noche::pruebas
