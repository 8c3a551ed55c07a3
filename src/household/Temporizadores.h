#pragma once
// Scripted scenes driven by a clock: after a wait, an object is shown or hidden, or a component is
// switched on. Each named component is the same few lines with its own field names and wait.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

// Shows (or hides) `objetivo` once `espera` seconds have passed since the first frame.
class MostrarTrasEspera : public engine::Behaviour {
public:
    engine::GameObject* objetivo = nullptr;
    float espera = 0.0f;

    void Start() override;
    void Actuar();

protected:
    explicit MostrarTrasEspera(bool mostrar, float esperaInicial = 0.0f)
        : espera(esperaInicial), mostrar_(mostrar) {}
    bool mostrar_;
};

// Switches `objetivo` on once `espera` seconds have passed since the first frame.
class EncenderTrasEspera : public engine::Behaviour {
public:
    engine::Behaviour* objetivo = nullptr;
    float espera = 0.0f;

    void Start() override;
    void Actuar();

protected:
    explicit EncenderTrasEspera(float esperaInicial) : espera(esperaInicial) {}
};

#define NOCHE_TEMPORIZADOR(Nombre, Base, ...) \
    class Nombre : public Base {              \
        NOCHE_COMPONENT(Nombre)               \
    public:                                   \
        Nombre() : Base(__VA_ARGS__) {}       \
    };

NOCHE_TEMPORIZADOR(StartIdleScript, EncenderTrasEspera, 3.0f)
NOCHE_TEMPORIZADOR(ObjectDisabler, MostrarTrasEspera, false, 5.0f)
NOCHE_TEMPORIZADOR(DoneSystem, MostrarTrasEspera, true)
NOCHE_TEMPORIZADOR(StartScriptRadio, MostrarTrasEspera, true)
NOCHE_TEMPORIZADOR(CameraJumpscaresActive, MostrarTrasEspera, true)
NOCHE_TEMPORIZADOR(TobrikPickUp, MostrarTrasEspera, true)
NOCHE_TEMPORIZADOR(TobrikTimeline, MostrarTrasEspera, true)

#undef NOCHE_TEMPORIZADOR

// `activeIt` is kept for the scenes that set it; the wait alone decides.
class ActiveItems : public EncenderTrasEspera {
    NOCHE_COMPONENT(ActiveItems)
public:
    ActiveItems() : EncenderTrasEspera(6.3f) {}
    engine::GameObject* activeIt = nullptr;
};

// Hides its own object after the wait.
class AutoDisableObject : public MostrarTrasEspera {
    NOCHE_COMPONENT(AutoDisableObject)
public:
    AutoDisableObject() : MostrarTrasEspera(false, 5.0f) {}
    void Start() override;
};

// A sound switched on at the first frame and off again once it has run.
class RagdollSound : public engine::Behaviour {
    NOCHE_COMPONENT(RagdollSound)
public:
    engine::AudioSource* audioSource = nullptr;
    float audioDuration = 5.0f;

    void Start() override;
    void Apagar();
};

}  // namespace noche
