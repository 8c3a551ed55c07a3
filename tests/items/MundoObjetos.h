/*
 * Builds a fresh running world for each test and gives the test the means to fill it, move time on
 * and see what came of it. Caja and Nuevo add objects, Campo sets their fields, and nothing
 * advances until Cuadros or Segundos steps the world. Results are then read from three places: the
 * sounds gathered by the audio callback, the event log read back from its file, and the models
 * switched on in the hand. The log is opened through static calls, so the constructor opens it and
 * the destructor closes it around each test.
 */
#pragma once
// A small world for the items' tests: physics, input and audio, the project's layers and tags, a floor
// tagged "Piso" on "Estatico" whose top is at y 0, a sound bank whose every entry is a clip of its own
// name, the wallet, the in-hand models (sixteen bare children, named as their fields), the player's
// camera at (0, 1.6, 0) looking along +z, and a bare pursuer far away that hears the noises. The event
// log is open for the whole test, so `Eventos("noise")` counts what was reported.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "RegistroDeEventos.h"
#include "engine/app/EventLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Objeto.h"
#include "items/ObjetosEnMano.h"
#include "game/Camara.h"
#include "pursuer/Psicopata.h"
#include "support/Proyecto.h"
#include "game/Layers.h"

namespace noche::pruebas {

struct MundoObjetos : ::testing::Test {
    static constexpr float kFps = 60.0f;

    engine::World world;
    // Physics and audio are built on `world`, so it must be declared before them; members are
    // destroyed in reverse order, and it outlives both.
    engine::PhysicsWorld physics{world};
    engine::Input input;
    engine::AudioSystem audio{world};
    // The callback adds to both lists at once, so entry i of one belongs to entry i of the other.
    std::vector<const engine::AudioClip*> sonidos;  // every clip started, in order
    std::vector<float> volumenes;                   // and its volume

    Sonidos* banco = nullptr;
    Cartera* cartera = nullptr;
    ObjetosEnMano* manos = nullptr;
    engine::GameObject* camaraObj = nullptr;
    Camara* camara = nullptr;
    Psicopata* psicopata = nullptr;
    std::filesystem::path log;

    MundoObjetos() {
        // Comes first: the layers and tags used below are those of the project.
        CargarProyecto(world);
        world.AddSubsystem(&input);
        audio.SetOnSoundStarted([this](const engine::AudioClip* clip, float v, glm::vec3, bool) {
            sonidos.push_back(clip);
            volumenes.push_back(v);
        });
        // Each test gets a log of its own, so tests run side by side do not mix their events. The
        // Nada row of CarteraTest writes to
        // "noche-items-Cartera_Contenidos-WhatIsCarriedAndOfWhichKind_Nada.jsonl"; with its
        // slashes kept, the name would point into folders that do not exist.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nombre = std::string("noche-items-") + (info ? info->test_suite_name() : "x") + "-" +
                             (info ? info->name() : "x") + ".jsonl";
        for (char& ch : nombre)
            if (ch == '/') ch = '_';  // parameterised tests
        log = std::filesystem::temp_directory_path() / nombre;
        std::string error;
        // EXPECT and not ASSERT, which returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(engine::EventLog::Open(log, &error)) << error;
        RegistrarEventos(world);

        Caja("Suelo", {0, -0.5f, 0}, {80, 1, 80}, "Piso");
        LlenarBanco(*world.CreateGameObject("Sonidos"));
        cartera = world.CreateGameObject("Cartera")->AddComponent<Cartera>();

        camaraObj = world.CreateGameObject("Camara");
        camaraObj->setTag("MainCamera");
        camaraObj->transform().setPosition({0, 1.6f, 0});
        camara = camaraObj->AddComponent<Camara>();

        engine::GameObject* m = world.CreateGameObject("ObjetosEnMano");
        m->transform().SetParent(&camaraObj->transform(), false);
        for (const char* n : {"bambu", "martillo", "pinza", "codigo", "llaveOxidada", "llaveRoja",
                              "llaveAzul", "tenaza", "caja_de_madera", "escopeta", "agarrar", "soplete",
                              "mujer", "botella_1", "botella_2", "botella_3", "camara_fotografica"})
            world.CreateGameObject(n)->transform().SetParent(&m->transform(), false);
        // Added once its children hang from it, so they are there whenever it looks for them.
        manos = m->AddComponent<ObjetosEnMano>();

        engine::GameObject* p = world.CreateGameObject("Psicopata");
        p->transform().setPosition({0, 0, 60});
        psicopata = p->AddComponent<Psicopata>();
    }
    ~MundoObjetos() override {
        // `input` is destroyed before `world`, which must not be left holding it. The log is
        // closed before its file is removed, and the error code keeps a failed removal from
        // throwing out of the destructor.
        world.RemoveSubsystem(&input);
        engine::EventLog::Close();
        std::error_code ec;
        std::filesystem::remove(log, ec);
    }

    // A static box (walls, floors, water bottoms) on "Estatico".
    engine::BoxCollider* Caja(const std::string& nombre, glm::vec3 centro, glm::vec3 tamaño,
                              const std::string& tag = "Untagged", bool trigger = false) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->setTag(tag);
        g->setLayer(capa::Estatico);
        // `centro` is the middle and `tamaño` the whole edge: the floor, centred at -0.5 and 1
        // high, ends at 0.
        g->transform().setPosition(centro);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setSize(tamaño);
        box->setIsTrigger(trigger);
        return box;
    }

    // A pick-up (or any element class) with a 0.2 box and a body, lying kinematic at `p` on "Elemento".
    template <class T = Objeto>
    T* Nuevo(const std::string& nombre, glm::vec3 p, const std::string& capa = "Elemento") {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->setLayer(world.project().NameToLayer(capa));
        g->transform().setPosition(p);
        g->AddComponent<engine::BoxCollider>()->setSize(glm::vec3(0.2f));
        // Kinematic, so the item stays where it was put, even in mid-air, until something frees
        // its body.
        g->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        // Added last, so that T finds its collider and body already there.
        return g->AddComponent<T>();
    }

    // Sets a field by its scene name, as a scene file would (protected ones too: `liviano`).
    void Campo(engine::Component& c, std::string_view nombre, const nlohmann::json& valor) {
        // Every reference resolves to null, so Campo is for plain values such as numbers and
        // flags, not for links to other objects.
        struct SinReferencias : engine::RefResolver {
            engine::Object* ResolveObject(std::int64_t) const override { return nullptr; }
            engine::Object* ResolveComponent(std::int64_t) const override { return nullptr; }
            engine::Object* ResolveAsset(const std::string&, const std::string&) const override {
                return nullptr;
            }
        } sin;
        const engine::FieldInfo* f = c.classInfo() ? c.classInfo()->FindField(nombre) : nullptr;
        // An unknown field, or a class without info, ends only this call; the test is marked as
        // failed but goes on after it.
        ASSERT_NE(f, nullptr) << nombre;
        EXPECT_EQ(f->apply(c, valor, sin), "") << nombre;
    }

    void Segundos(float s) { world.StepSeconds(s, kFps); }
    void Cuadros(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / kFps);
    }

    // Clips are compared by address, not by name. A null clip counts as 0, so a bank field that
    // was never filled matches nothing.
    int Veces(const engine::AudioClip* clip) const {
        int n = 0;
        for (const engine::AudioClip* c : sonidos) n += clip && c == clip;
        return n;
    }
    // The events of this name logged so far.
    std::vector<nlohmann::json> Eventos(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            // Parsed without exceptions: a line that is not valid JSON is skipped.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(j);
        }
        return out;
    }
    // The in-hand models switched on.
    std::vector<std::string> ModelosVisibles() {
        std::vector<std::string> out;
        for (engine::GameObject* g : servicio<ObjetosEnMano>(world)->modelos)
            if (g && g->activeSelf()) out.push_back(g->name());
        return out;
    }

private:
    // A deque, because the bank keeps pointers to these clips: adding at the end of a deque leaves
    // the earlier elements where they are, while a growing vector would move them.
    std::deque<engine::AudioClip> clips_;
    engine::AudioClip* Clip(const char* nombre) { return &clips_.emplace_back(nombre); }

    void LlenarBanco(engine::GameObject& g) {
        banco = g.AddComponent<Sonidos>();
        Sonidos& s = *banco;
// The clip's name is made from the field's own, so the two cannot differ. The macro is undefined
// after the list so that it does not reach the files that include this header.
#define NOCHE_CLIP(campo) s.campo = Clip(#campo)
        NOCHE_CLIP(agarrar_objeto);
        NOCHE_CLIP(cerrar_puerta);
        NOCHE_CLIP(caida_botella);
        NOCHE_CLIP(caida_al_agua);
        NOCHE_CLIP(suelo_derrumbe);
        NOCHE_CLIP(abrir_cajon);
        NOCHE_CLIP(escopeta_disparo);
        NOCHE_CLIP(escopeta_recarga);
        NOCHE_CLIP(baul_abrir);
        NOCHE_CLIP(caja_rompiendose);
        NOCHE_CLIP(madera_rompiendose);
        NOCHE_CLIP(cortar);
        NOCHE_CLIP(soplete);
        NOCHE_CLIP(abrir_puerta_de_metal);
        NOCHE_CLIP(desbloquear_candado);
        NOCHE_CLIP(romper_vidrio);
        NOCHE_CLIP(lanzar_dardo);
        NOCHE_CLIP(atravesar_agujero);
        NOCHE_CLIP(camara_beep_beep);
        NOCHE_CLIP(destruir_camara);
        NOCHE_CLIP(romper_pintura);
        NOCHE_CLIP(arrastrar_mueble);
        NOCHE_CLIP(cambio_de_hora);
        NOCHE_CLIP(psicopata_grito);
        NOCHE_CLIP(suspenso_3);
        NOCHE_CLIP(quitando_clavo);
        NOCHE_CLIP(seleccionar);
        NOCHE_CLIP(seleccionar_2);
#undef NOCHE_CLIP
        // These fields hold lists, so they are filled by hand. A fall may use either clip of
        // `caida_objeto`, so a test counting falls has to add up both.
        s.abrir_puerta = {Clip("abrir_puerta")};
        s.caida_objeto = {Clip("caida_objeto_1"), Clip("caida_objeto_2")};
        s.abrir_puerta_pequeña = {Clip("abrir_puerta_pequeña")};
        s.piso_cruje = {Clip("piso_cruje")};
    }
};

}  // namespace noche::pruebas
