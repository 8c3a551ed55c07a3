// The house's small scripted scenes: each shape with its named components (their field names, waits and
// tags), and the faults mended on the way (no spawn points, a long frame, a freeze that comes back).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Registry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "household/ClicsYVigilantes.h"
#include "household/Temporizadores.h"
#include "household/VolumenesDeEscena.h"
#include "support/Proyecto.h"

namespace noche::pruebas {
namespace {

// Runs the house's scripted components in a small simulated world and checks what they switch on,
// off or move. The fixture holds the world, its physics and two plain objects: dueno usually
// carries the script, cosa is often what it acts on. A typical test adds components, fills in
// their references, steps time, and reads active or enabled flags on both sides of a deadline.
// Volume tests also move a tagged body in and out of a trigger box. References must be set before
// the first step, because several scripts act or collect what they need in their first frames.
struct Disparadores : ::testing::Test {
    engine::World world;
    // Must stay below world: members are built in declaration order and this one takes world by
    // reference. Destruction runs backwards, so physics goes while world still exists. The two
    // objects below also need world built first.
    engine::PhysicsWorld physics{world};
    engine::GameObject* dueno = world.CreateGameObject("Guion");
    engine::GameObject* cosa = world.CreateGameObject("Cosa");

    void SetUp() override { CargarProyecto(world); }
    // At 60 steps a second, the 0.1 s margins used around deadlines are about six frames, enough
    // to absorb the frame in which a script starts its count.
    void Seconds(float s) { world.StepSeconds(s, 60.0f); }

    // Makes a body that stays where a test puts it: kinematic and without gravity, it moves only
    // through setPosition. The tag doubles as the object's name. With a radius of 0.3, a body at
    // height 5 reaches down to 4.7, well clear of a 2 m box at the origin.
    engine::GameObject* Body(const std::string& tag, glm::vec3 at) {
        engine::GameObject* g = world.CreateGameObject(tag);
        g->setTag(tag);
        g->transform().setPosition(at);
        g->AddComponent<engine::SphereCollider>()->setRadius(0.3f);
        // The boxes from Volume() have no Rigidbody, so in a meeting between the two this is the
        // only one.
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        return g;
    }
    // Leaves the box at the origin with no script; the caller adds the component under test and
    // moves the object if two volumes must not overlap.
    engine::GameObject* Volume() {
        engine::GameObject* g = world.CreateGameObject("Volumen");
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setSize({2, 2, 2});
        box->setIsTrigger(true);
        return g;
    }
};

// Lists a component's registered field names in registration order. An unknown name gives one
// placeholder entry instead of an empty list; otherwise a row that expects no fields, such as
// coffinEyes, would pass even if the component were not registered at all.
std::vector<std::string> Campos(const char* componente) {
    std::vector<std::string> nombres;
    if (const auto* info = engine::ComponentRegistry::Find(componente))
        for (const auto& f : info->fields) nombres.push_back(f.name);
    else
        nombres.push_back("<not registered>");
    return nombres;
}

TEST(DisparadoresRegistro, EachNameCarriesItsOwnFields) {
    using V = std::vector<std::string>;
    // The comparison is of whole vectors, so a missing, extra, renamed or reordered field fails
    // the row. These are the registered names, which can differ from the C++ members: the tests
    // below set objetivo on ObjectDisabler, whose row lists objectToDisable and disableDelay.
    const std::vector<std::pair<const char*, V>> tabla = {
        {"ActiveItems", {"activeIt", "targetScript"}},
        {"StartIdleScript", {"activationTime", "scriptToActivate"}},
        {"AutoDisableObject", {"disableDelay"}},
        {"ObjectDisabler", {"objectToDisable", "disableDelay"}},
        {"DoneSystem", {"on", "disableDelay"}},
        {"StartScriptRadio", {"objectToDisable", "disableDelay"}},
        {"CameraJumpscaresActive", {"cameraJumpscare", "disableDelay"}},
        {"TobrikPickUp", {"item", "disableDelay"}},
        {"TobrikTimeline", {"item", "disableDelay"}},
        {"RagdollSound", {"audioSource", "audioDuration"}},
        {"RadioHandScript", {"objectToActivate"}},
        {"GetHitMom", {"screenEffectRiven4"}},
        {"HalloweenJumpscares", {"jumpscareObject"}},
        {"UIUnable", {"objectToDeactivate", "deactivationDuration"}},
        {"UIUnable1", {"objectToDeactivate", "deactivationDuration"}},
        {"RadioOutsideStart", {"objectToActivate"}},
        {"RadioStart", {"Dance"}},
        {"SoundTrigger", {"audioSource"}},
        {"ActiveObjects", {"trigger"}},
        {"Example", {"box"}},
        {"SimpleTest", {"vorlaObject", "spawnPoints", "initialPosition", "isTeleporting"}},
        {"PlayDreamers", {"song", "handOn", "handOff"}},
        {"UnplayDreamers", {"song", "handOff", "handOn"}},
        {"RadioSongPlay", {"song", "audioSource", "isSongPlaying"}},
        {"EnabledOrDisabled", {"pic"}},
        {"PantryDoorOn", {"targetObject"}},
        {"FreezeButton", {"button", "objectsToFreeze", "isFrozen"}},
        {"TobrikChangeEnemyTarget", {"targetToChange", "newTarget"}},
        {"DesactivarElementos", {"tipo", "render"}},
        {"RagdollActivate", {"playerRagdoll", "timerDuration", "ragdollInstance", "isRagdollActive"}},
        {"movHead", {"headR", "headL", "head", "headMove"}},
        {"ActivateSound", {"objectWithAnimator", "audioSource", "animator"}},
        {"DeleteCollider", {"pantryDoorSafe", "point"}},
        {"FixSK", {"safeKey", "safeKeyInHand"}},
        {"WaitShootTime", {"freezeEffect", "shootBtn", "isFrozen"}},
        {"ItemsMovingCamera", {"cameraTransform", "itemsTransform", "moveSpeed"}},
        {"FurnitureRemove", {"furnitureObjects"}},
        {"StartLocks", {"locks"}},
        {"CameraJumpscareMom", {"CameraJumpscare"}},
        {"ItemsSpawn", {"items"}},
        {"ActivateTarget", {"targetObject"}},
        {"DisableTarget", {"targetObject"}},
        {"coffinEyes", {}},
        {"Mirar", {"objetivo", "suavidad"}},
        {"NPCMovement", {}},
        {"ControladorPrimeraPersona", {}},
        {"SetRotationHead", {}},
    };
    // EXPECT rather than ASSERT, so one wrong row is reported by name and the rest are still
    // checked.
    for (const auto& [nombre, campos] : tabla) EXPECT_EQ(Campos(nombre), campos) << nombre;
}

// ---- timers ----

struct Temporizador {
    const char* nombre;
    // Adds the concrete component and hands it back as its shared base, so one loop can set
    // objetivo for all the rows.
    std::function<MostrarTrasEspera*(engine::GameObject&)> poner;
    float espera;  // the default wait, or the one the row sets
    // The active state the target must end in: true for a timer that shows, false for one that
    // hides.
    bool muestra;
};

TEST_F(Disparadores, TimersActOnTheirObjectOnceTheWaitIsOver) {
    // Builds a small function that sets the wait on a component and returns it, so a row can add
    // and configure in one expression. The inner lambda copies espera because the outer parameter
    // does not outlive its call.
    auto con = [](float espera) {
        return [espera](MostrarTrasEspera* c) {
            c->espera = espera;
            return c;
        };
    };
    // ObjectDisabler is the one row that does not set its wait, so it also pins the default of 5
    // s. The others set theirs, and the number in the third column must match the one passed to
    // con.
    const std::vector<Temporizador> tabla = {
        {"ObjectDisabler", [](engine::GameObject& g) { return g.AddComponent<ObjectDisabler>(); }, 5.0f,
         false},
        {"DoneSystem", [&](engine::GameObject& g) { return con(2.0f)(g.AddComponent<DoneSystem>()); }, 2.0f,
         true},
        {"StartScriptRadio",
         [&](engine::GameObject& g) { return con(1.0f)(g.AddComponent<StartScriptRadio>()); }, 1.0f, true},
        {"CameraJumpscaresActive",
         [&](engine::GameObject& g) { return con(3.0f)(g.AddComponent<CameraJumpscaresActive>()); }, 3.0f,
         true},
        {"TobrikPickUp", [&](engine::GameObject& g) { return con(0.5f)(g.AddComponent<TobrikPickUp>()); },
         0.5f, true},
        {"TobrikTimeline", [&](engine::GameObject& g) { return con(4.0f)(g.AddComponent<TobrikTimeline>()); },
         4.0f, true},
    };
    for (const auto& fila : tabla) {
        engine::GameObject* g = world.CreateGameObject(fila.nombre);
        engine::GameObject* objetivo = world.CreateGameObject("Objetivo");
        // Starts in the opposite state to the one expected, so the final check can pass only if
        // the timer acted.
        objetivo->SetActive(!fila.muestra);
        fila.poner(*g)->objetivo = objetivo;
        // With a wait of 2 s the target is read at 1.9 s and again at 2.1 s: unchanged the first
        // time, switched the second.
        Seconds(fila.espera - 0.1f);
        EXPECT_EQ(objetivo->activeSelf(), !fila.muestra) << fila.nombre << " acted early";
        Seconds(0.2f);
        EXPECT_EQ(objetivo->activeSelf(), fila.muestra) << fila.nombre;
        world.Destroy(g);
        world.Destroy(objetivo);
    }

    // Its own object, 5 s in.
    dueno->AddComponent<AutoDisableObject>();
    // No wait is set here, so the two checks at 4.9 s and 5.1 s pin the component's default.
    Seconds(4.9f);
    EXPECT_TRUE(dueno->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(dueno->activeSelf());
}

// Three timers run on one clock, and the steps add up: 0.1, 2.9, 3.1, 4.9, 5.1, 6.2 and 6.4 s. The
// idle component must come on between 2.9 and 3.1, the ragdoll sound must go off between 4.9 and
// 5.1, and the items must come on between 6.2 and 6.4. Changing one step shifts all the later
// checks.
TEST_F(Disparadores, TimersSwitchComponentsOnAndTheRagdollSoundOffAgain) {
    auto* idle = cosa->AddComponent<engine::AudioSource>();
    idle->setEnabled(false);
    auto* items = cosa->AddComponent<engine::Animator>();
    items->setEnabled(false);
    dueno->AddComponent<StartIdleScript>()->objetivo = idle;
    dueno->AddComponent<ActiveItems>()->objetivo = items;
    engine::GameObject* ragdoll = world.CreateGameObject("Ragdoll");
    auto* sonido = ragdoll->AddComponent<engine::AudioSource>();
    // Disabled beforehand, so finding it enabled at 0.1 s shows that RagdollSound turned it on.
    sonido->setEnabled(false);
    ragdoll->AddComponent<RagdollSound>()->audioSource = sonido;

    Seconds(0.1f);
    EXPECT_TRUE(sonido->enabled());
    Seconds(2.8f);
    EXPECT_FALSE(idle->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(idle->enabled());
    Seconds(1.8f);
    EXPECT_TRUE(sonido->enabled());
    Seconds(0.2f);
    EXPECT_FALSE(sonido->enabled());
    Seconds(1.1f);
    EXPECT_FALSE(items->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(items->enabled());
}

// ---- volumes ----

struct Volumen {
    const char* nombre;
    std::function<VolumenQueMuestra*(engine::GameObject&)> poner;
    // The tag that sets the volume off, spelled as that script expects it: the rows include
    // Jugador, Player and player.
    const char* etiqueta;
    // When false, the target stays shown after the body has left.
    bool ocultaAlSalir;
};

TEST_F(Disparadores, VolumesShowOnTheirTagAndSomeHideOnLeaving) {
    const std::vector<Volumen> tabla = {
        {"RadioHandScript", [](engine::GameObject& g) { return g.AddComponent<RadioHandScript>(); },
         "Jugador", true},
        {"GetHitMom", [](engine::GameObject& g) { return g.AddComponent<GetHitMom>(); }, "Jugador", false},
        {"HalloweenJumpscares", [](engine::GameObject& g) { return g.AddComponent<HalloweenJumpscares>(); },
         "Jugador", false},
        {"RadioOutsideStart", [](engine::GameObject& g) { return g.AddComponent<RadioOutsideStart>(); },
         "Psicopata", true},
        {"RadioStart", [](engine::GameObject& g) { return g.AddComponent<RadioStart>(); }, "DanceStart",
         false},
        {"Example", [](engine::GameObject& g) { return g.AddComponent<Example>(); }, "Player", true},
        {"ActiveObjects", [](engine::GameObject& g) { return g.AddComponent<ActiveObjects>(); }, "player",
         false},
    };
    for (const auto& fila : tabla) {
        engine::GameObject* volumen = Volume();
        engine::GameObject* objetivo = world.CreateGameObject("Objetivo");
        objetivo->SetActive(false);
        fila.poner(*volumen)->objetivo = objetivo;
        // Both bodies begin above the box, at heights 9 and 5, so the moves below are real
        // entries.
        engine::GameObject* otro = Body("Otro", {0, 9, 0});
        engine::GameObject* quien = Body(fila.etiqueta, {0, 5, 0});
        Seconds(0.1f);
        // The wrong tag goes in first and stays inside for the rest of the row. The right body's
        // entry and exit must therefore count even with another body still in the volume.
        otro->transform().setPosition({0, 0, 0});
        Seconds(0.1f);
        EXPECT_FALSE(objetivo->activeSelf()) << fila.nombre << " answered to another tag";
        quien->transform().setPosition({0, 0, 0});
        Seconds(0.1f);
        EXPECT_TRUE(objetivo->activeSelf()) << fila.nombre;
        quien->transform().setPosition({0, 5, 0});
        Seconds(0.1f);
        // A row that hides on leaving expects inactive here; the others expect the target still
        // shown.
        EXPECT_EQ(objetivo->activeSelf(), !fila.ocultaAlSalir) << fila.nombre;
        // The next row builds its volume at the same spot, so everything from this one is removed
        // and a few frames are run before going on.
        for (auto* g : {volumen, objetivo, otro, quien}) world.Destroy(g);
        Seconds(0.1f);
    }

    // ActiveObjects hides its object from the first frame.
    auto* oculto = Volume()->AddComponent<ActiveObjects>();
    // The rows above begin with an inactive target and cannot show this; cosa starts active and no
    // body comes near, so only the script's own start can hide it.
    oculto->objetivo = cosa;
    Seconds(0.05f);
    EXPECT_FALSE(cosa->activeSelf());
}

TEST_F(Disparadores, UiUnableHidesForItsDurationAndSoundTriggerPlays) {
    auto* unable = Volume()->AddComponent<UIUnable1>();
    unable->objetivo = cosa;
    // The body is created inside the volume, so hiding begins in the first frames. Checks at 0.1
    // and 1.9 s find cosa hidden, and the one at 2.1 s finds it back, with the body still inside.
    unable->duracion = 2.0f;
    engine::GameObject* jugador = Body("Jugador", {0, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(cosa->activeSelf());
    Seconds(1.8f);
    EXPECT_FALSE(cosa->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(cosa->activeSelf());
    world.Destroy(jugador);

    engine::AudioSystem audio{world};
    engine::AudioClip cancion{"cancion"};
    std::vector<std::string> sonidos;
    // Records the name of each sound as it starts, which lets the test count starts without
    // listening to any output.
    audio.SetOnSoundStarted(
        [&](const engine::AudioClip* c, float, glm::vec3, bool) { sonidos.push_back(c->name()); });
    engine::GameObject* radio = world.CreateGameObject("Radio");
    auto* fuente = radio->AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, which would fill the list before the player
    // arrives.
    fuente->setPlayOnAwake(false);
    fuente->setClip(&cancion);
    auto* trigger = Volume();
    // Ten metres from the UIUnable1 volume at the origin, so the two scripts do not share a body.
    trigger->transform().setPosition({10, 0, 0});
    trigger->AddComponent<SoundTrigger>()->audioSource = fuente;
    Seconds(0.1f);
    EXPECT_TRUE(sonidos.empty());
    Body("Player", {10, 0, 0});
    Seconds(0.1f);
    // Compares the whole list, so a sound started twice fails as well as one not started.
    EXPECT_EQ(sonidos, std::vector<std::string>{"cancion"});
}

TEST_F(Disparadores, SimpleTestAlwaysBringsTheOldWomanBackWhereSheStarted) {
    engine::GameObject* vorla = world.CreateGameObject("Vorla");
    // About 4.2 m from the origin, while the spawn points lie 20 m out. A distance above 19
    // therefore proves she was moved to one of them, whichever was picked.
    vorla->transform().setPosition({3, 0, 3});
    auto* script = Volume()->AddComponent<SimpleTest>();
    script->vorlaObject = vorla;
    for (const glm::vec3 p : {glm::vec3{20, 0, 0}, glm::vec3{-20, 0, 0}, glm::vec3{0, 0, 20}}) {
        engine::GameObject* punto = world.CreateGameObject("Aparicion");
        punto->transform().setPosition(p);
        script->spawnPoints.push_back(&punto->transform());
    }
    // The entering body is Untagged and carries a NavMeshAgent, so the volume cannot be relying on
    // the player tags used by the other scripts.
    engine::GameObject* agente = Body("Untagged", {0, 5, 0});
    agente->AddComponent<engine::NavMeshAgent>();
    Seconds(0.1f);
    // Several rounds show that she returns to her first position and not to the last spawn point,
    // and that the volume can be set off again after each return.
    for (int vez = 0; vez < 6; ++vez) {
        agente->transform().setPosition({0, 0, 0});
        Seconds(0.1f);
        EXPECT_FALSE(vorla->activeSelf());
        EXPECT_GT(glm::length(vorla->transform().position()), 19.0f);
        // The body leaves after 0.1 s, so her return must not depend on it staying inside.
        agente->transform().setPosition({0, 5, 0});
        Seconds(1.0f);
        EXPECT_TRUE(vorla->activeSelf());
        EXPECT_EQ(vorla->transform().position(), glm::vec3(3, 0, 3));
        EXPECT_FALSE(script->isTeleporting);
    }

    // A scene with no spawn points once indexed an empty list: she now stays and comes back the same.
    script->spawnPoints.clear();
    agente->transform().setPosition({0, 0, 0});
    Seconds(0.1f);
    // Even with nowhere to go she is still hidden first, then shown again in place.
    EXPECT_FALSE(vorla->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(vorla->activeSelf());
    EXPECT_EQ(vorla->transform().position(), glm::vec3(3, 0, 3));
}

// ---- clicks ----

TEST_F(Disparadores, ClicksShowHideAndToggle) {
    engine::GameObject* song = world.CreateGameObject("Song");
    engine::GameObject* on = world.CreateGameObject("HandOn");
    engine::GameObject* off = world.CreateGameObject("HandOff");
    // The starting state is the stopped one: song and handOff hidden, handOn shown. Play must
    // reverse all three and stop must restore them.
    song->SetActive(false);
    off->SetActive(false);
    auto* play = dueno->AddComponent<PlayDreamers>();
    auto* stop = dueno->AddComponent<UnplayDreamers>();
    // The casts give both pointers the same type; a braced list of two different pointer types
    // cannot be looped over.
    for (ClicDeCancion* c : {static_cast<ClicDeCancion*>(play), static_cast<ClicDeCancion*>(stop)}) {
        c->song = song;
        c->handOn = on;
        c->handOff = off;
    }
    // Calls the click by its operation name, and stops the test if the component does not answer
    // to it.
    ASSERT_TRUE(play->CallOperation("OnRawImageClick"));
    EXPECT_TRUE(song->activeSelf() && off->activeSelf() && !on->activeSelf());
    ASSERT_TRUE(stop->CallOperation("OnRawImageClick"));
    EXPECT_TRUE(!song->activeSelf() && !off->activeSelf() && on->activeSelf());

    // The radio takes its sound from the song and switches it with every press.
    auto* fuente = song->AddComponent<engine::AudioSource>();
    auto* radio = dueno->AddComponent<RadioSongPlay>();
    radio->song = song;
    // The radio's audioSource was left empty; these frames let it find the one on song. The song
    // object is inactive at this point, so the checks below read the source's own enabled flag.
    Seconds(0.05f);
    for (const bool esperado : {true, false, true}) {
        radio->OnRawImageClick();
        EXPECT_EQ(fuente->enabled(), esperado);
    }

    auto* pic = dueno->AddComponent<EnabledOrDisabled>();
    pic->pic = cosa;
    pic->Trigger();
    EXPECT_FALSE(cosa->activeSelf());
    pic->Trigger();
    EXPECT_TRUE(cosa->activeSelf());

    // The freeze button listens to its button; each press flips the objects.
    auto* boton = world.CreateGameObject("Boton")->AddComponent<engine::Button>();
    auto* freeze = dueno->AddComponent<FreezeButton>();
    freeze->button = boton;
    // The two start out different, song hidden and on shown. The first press shows both and the
    // second hides both, so a press gives the whole list one common state and does not invert each
    // object separately.
    freeze->objectsToFreeze = {song, on};
    Seconds(0.05f);
    boton->onClick.Invoke();
    EXPECT_TRUE(song->activeSelf() && on->activeSelf());
    boton->onClick.Invoke();
    EXPECT_TRUE(!song->activeSelf() && !on->activeSelf());
    // Takes the other click components on dueno with it, and leaves the fixture's pointer unusable
    // for the rest of the test.
    world.Destroy(dueno);
    Seconds(0.05f);
    boton->onClick.Invoke();  // the component is gone: nothing happens
    // Both objects were hidden by the second press, so a listener still attached would have shown
    // song again on the third.
    EXPECT_FALSE(song->activeSelf());
}

TEST_F(Disparadores, EmptyReferencesAreReportedNotFollowed) {
    engine::LogCapture log;
    auto* cambio = dueno->AddComponent<TobrikChangeEnemyTarget>();
    // Both references are still null here: the call must log its message and return.
    cambio->ChangeTarget();
    EXPECT_TRUE(log.Contains("Please set both targetToChange and newTarget variables in the inspector."));
    cambio->targetToChange = &dueno->transform();
    cambio->newTarget = &cosa->transform();
    cambio->ChangeTarget();
    // The change is to the component's own reference, which now points at cosa's transform; the
    // log names the new target's object.
    EXPECT_EQ(cambio->targetToChange, &cosa->transform());
    EXPECT_TRUE(log.Contains("Target changed to: Cosa"));

    // This one has no target and must only log, while the one on cosa must switch off its source
    // during the same frames.
    dueno->AddComponent<DisableTarget>();
    auto* fuente = cosa->AddComponent<engine::AudioSource>();
    cosa->AddComponent<DisableTarget>()->targetObject = fuente;
    Seconds(0.05f);
    EXPECT_TRUE(log.Contains("Target object is null. Please assign a target object in the inspector."));
    EXPECT_FALSE(fuente->enabled());
}

TEST_F(Disparadores, DesactivarElementosSwitchesOrStripsTheSceneRenderers) {
    auto* a = world.CreateGameObject("A")->AddComponent<engine::MeshRenderer>();
    auto* b = world.CreateGameObject("B")->AddComponent<engine::MeshRenderer>();
    // One renderer on and one off, so the click can be seen to invert each and not to force them
    // all one way.
    b->setEnabled(false);
    engine::GameObject* apagado = world.CreateGameObject("Apagado");
    auto* c = apagado->AddComponent<engine::MeshRenderer>();
    // Must happen before the script's first frame, when it collects the renderers. Had c been
    // collected, the click would have turned it off.
    apagado->SetActive(false);
    auto* uno = dueno->AddComponent<DesactivarElementos>();
    Seconds(0.05f);
    uno->OnPointerDown({});
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_TRUE(c->enabled()) << "an object inactive at the start is not collected";

    engine::Material material;
    a->materials = {&material, &material};
    auto* dos = cosa->AddComponent<DesactivarElementos>();
    // With Tipo2 the click empties the material lists. Renderer a is already off from the first
    // script's click, so finding it off afterwards shows that this type does not invert the flag.
    dos->tipo = DesactivarElementos::Tipo::Tipo2;
    Seconds(0.05f);
    dos->OnPointerDown({});
    EXPECT_TRUE(a->materials.empty());
    EXPECT_FALSE(a->enabled());
}

TEST_F(Disparadores, SpaceDropsOneRagdollCopyAtATime) {
    engine::Input input;
    world.AddSubsystem(&input);
    engine::GameObject* ragdoll = world.CreateGameObject("Ragdoll");
    dueno->transform().setPosition({4, 0, 0});
    auto* script = dueno->AddComponent<RagdollActivate>();
    script->playerRagdoll = ragdoll;
    // One frame with the key down and one with it up, so that the next call counts as a new press.
    auto pulsar = [&] {
        input.SetKey("Space", true);
        world.Step(1.0f / 60.0f);
        input.SetKey("Space", false);
        world.Step(1.0f / 60.0f);
    };
    Seconds(0.05f);
    // The original only serves as a model: the script hides it at the start, and what appears on a
    // press is a copy at the script's own position.
    EXPECT_FALSE(ragdoll->activeSelf());
    pulsar();
    engine::GameObject* copia = script->ragdollInstance;
    ASSERT_NE(copia, nullptr);
    EXPECT_TRUE(copia->activeSelf());
    EXPECT_EQ(copia->transform().position(), glm::vec3(4, 0, 0));
    pulsar();
    EXPECT_EQ(script->ragdollInstance, copia) << "a second press while one lies there";
    // By now the default timer has run out, the copy is gone and the script has cleared its
    // reference. The local pointer copia must not be followed after this.
    Seconds(2.0f);
    EXPECT_FALSE(script->isRagdollActive);
    EXPECT_EQ(script->ragdollInstance, nullptr);
    EXPECT_FALSE(ragdoll->activeSelf());
    // With the earlier copy cleared, a press must produce a new one.
    pulsar();
    EXPECT_NE(script->ragdollInstance, nullptr);
    // The input object is local to this test while the world belongs to the fixture and outlives
    // it, so it has to be taken out before it goes out of scope.
    world.RemoveSubsystem(&input);
}

TEST_F(Disparadores, TheHeadTurnsEveryTenSeconds) {
    // Only the addresses of these textures are compared; no image is loaded.
    engine::Texture2D derecha, izquierda;
    auto* imagen = cosa->AddComponent<engine::Image>();
    auto* cabeza = dueno->AddComponent<movHead>();
    cabeza->headR = &derecha;
    cabeza->headL = &izquierda;
    cabeza->head = imagen;
    Seconds(0.05f);
    EXPECT_EQ(imagen->sprite, &derecha);
    // The checks fall at 0.05, 9.95, 10.05 and 20.05 s: right, still right, left, right again.
    Seconds(9.9f);
    EXPECT_EQ(imagen->sprite, &derecha);
    Seconds(0.1f);
    EXPECT_EQ(imagen->sprite, &izquierda);
    Seconds(10.0f);
    EXPECT_EQ(imagen->sprite, &derecha);
}

// ---- watchers ----

TEST_F(Disparadores, ActivateSoundFollowsTheAnimatorOnlyWhenBothAgree) {
    auto* animator = cosa->AddComponent<engine::Animator>();
    auto* fuente = cosa->AddComponent<engine::AudioSource>();
    auto* vigilante = dueno->AddComponent<ActivateSound>();
    vigilante->objectWithAnimator = cosa;
    vigilante->audioSource = fuente;
    struct Caso {
        // Animator state and source state before the frame, then the source state expected after
        // it.
        bool controlador, sonido, despues;
    };
    // When both are off the source comes on, and when both are on it goes off; when they differ it
    // is left alone. After a change the two differ, so a further frame would alter nothing.
    for (const Caso c : {Caso{false, false, true}, Caso{true, true, false}, Caso{true, false, false},
                         Caso{false, true, true}}) {
        animator->setEnabled(c.controlador);
        fuente->setEnabled(c.sonido);
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(fuente->enabled(), c.despues) << c.controlador << c.sonido;
    }
}

TEST_F(Disparadores, WatchersKeepTheKeyTheDoorAndTheShootButton) {
    engine::GameObject* llave = world.CreateGameObject("SafeKey");
    engine::GameObject* enMano = world.CreateGameObject("SafeKeyInHand");
    auto* fix = dueno->AddComponent<FixSK>();
    fix->safeKey = llave;
    fix->safeKeyInHand = enMano;
    Seconds(0.05f);
    // The key in the safe and the key in hand are not shown together: while the hand copy is
    // active the other is hidden, and it returns once the hand copy goes.
    EXPECT_FALSE(llave->activeSelf());
    enMano->SetActive(false);
    Seconds(0.05f);
    EXPECT_TRUE(llave->activeSelf());

    engine::GameObject* puerta = world.CreateGameObject("PantryDoorSafe");
    engine::GameObject* punto = world.CreateGameObject("Point");
    // The door must survive while the point is inactive, so the point is switched off before the
    // script's first frame.
    punto->SetActive(false);
    auto* borra = dueno->AddComponent<DeleteCollider>();
    borra->pantryDoorSafe = puerta;
    borra->point = punto;
    Seconds(0.05f);
    EXPECT_TRUE(puerta->activeSelf());
    punto->SetActive(true);
    Seconds(0.05f);
    EXPECT_FALSE(puerta->activeSelf());

    // The shoot button goes for 7 s, once per freeze; a second freeze takes it again.
    engine::GameObject* efecto = world.CreateGameObject("FreezeEffect");
    engine::GameObject* disparo = world.CreateGameObject("ShootBtn");
    efecto->SetActive(false);
    auto* espera = dueno->AddComponent<WaitShootTime>();
    espera->freezeEffect = efecto;
    espera->shootBtn = disparo;
    for (int congelacion = 0; congelacion < 2; ++congelacion) {
        efecto->SetActive(true);
        // Within each freeze the checks fall at 0.05, 6.95 and 7.15 s. The effect is still on at
        // the last one, so the button's return comes from the wait and not from the effect ending.
        Seconds(0.05f);
        EXPECT_FALSE(disparo->activeSelf());
        Seconds(6.9f);
        EXPECT_FALSE(disparo->activeSelf());
        Seconds(0.2f);
        EXPECT_TRUE(disparo->activeSelf()) << "freeze " << congelacion;
        // The effect has to go off for a few frames, or the second pass would be the same freeze
        // going on and the button would stay.
        efecto->SetActive(false);
        Seconds(0.05f);
    }
}

TEST_F(Disparadores, ItemsFollowTheCameraWithoutPassingIt) {
    engine::GameObject* camara = world.CreateGameObject("Camara");
    camara->transform().setPosition({10, 0, 0});
    auto* mover = dueno->AddComponent<ItemsMovingCamera>();
    mover->cameraTransform = &camara->transform();
    mover->itemsTransform = &cosa->transform();
    // Steps the world directly, since Seconds would cut the half second into short frames and hide
    // the long-frame case.
    world.Step(0.5f);
    const float x = cosa->transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f);
    // A frame longer than 1 / moveSpeed once threw the items past the camera.
    mover->moveSpeed = 10.0f;
    // Uncapped, 10 × 0.5 would move the items five times the remaining gap; they must stop exactly
    // at the camera's x of 10.
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(cosa->transform().position().x, 10.0f);
}

// ---- the first frame ----

TEST_F(Disparadores, FirstFrameListsShowOrHideAndOneItemIsDrawn) {
    // Makes n objects in the state opposite to the one the script should leave them in, so an
    // untouched list fails.
    auto lista = [&](int n, bool activos) {
        std::vector<engine::GameObject*> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(world.CreateGameObject("Objeto"));
            v.back()->SetActive(activos);
        }
        return v;
    };
    auto muebles = lista(3, true);
    auto cerraduras = lista(3, false);
    auto sustos = lista(2, true);
    auto objetos = lista(4, false);
    world.CreateGameObject("A")->AddComponent<FurnitureRemove>()->objetos = muebles;
    world.CreateGameObject("B")->AddComponent<StartLocks>()->objetos = cerraduras;
    world.CreateGameObject("C")->AddComponent<CameraJumpscareMom>()->objetos = sustos;
    world.CreateGameObject("D")->AddComponent<ItemsSpawn>()->items = objetos;
    world.CreateGameObject("E")->AddComponent<ItemsSpawn>();  // nothing listed: nothing drawn
    Seconds(0.05f);
    for (auto* g : muebles) EXPECT_FALSE(g->activeSelf());
    for (auto* g : cerraduras) EXPECT_TRUE(g->activeSelf());
    for (auto* g : sustos) EXPECT_FALSE(g->activeSelf());
    // Which item gets drawn is not fixed, so the test counts the visible ones: exactly one of the
    // four.
    int visibles = 0;
    for (auto* g : objetos) visibles += g->activeSelf() ? 1 : 0;
    EXPECT_EQ(visibles, 1);
}

}  // namespace
}  // namespace noche::pruebas
