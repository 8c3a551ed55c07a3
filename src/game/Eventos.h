#pragma once
// What happens in a night, as plain data emitted on the world's events (world().events().Emit(...)).
// The game says what happened and nothing more; whoever listens (the runner's event log, a test) decides
// what to make of it. Texts are views, valid only while the event is delivered.

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace noche {

// The game mode of a night that is being set up (the menu's play button, or a scene started directly).
struct ModoDeJuego {
    std::int32_t dificultad;  // EstadoJuego::Dificultad, as the menu stores it; may be out of the list
    bool bloqueosAdicionales;
    bool pisosCrujen;
    bool modoFantasma;
    std::optional<std::string_view> codigoEnEscena;
};

// A capture added an hour (1 to 6).
struct HoraSumada {
    int hora;
};
// The sixth capture lost the night.
struct JuegoPerdido {
    int hora;
};

struct JugadorMuerto {
    bool atacado;          // by the pursuer; else electricity
    std::string_view por;  // the pursuer's name, where the night gives it one
};
// Back on their feet in the locked room after a capture.
struct JugadorRevivido {};
// The household night was lost to `por` (an enemy's name, or the apparition).
struct JugadorMuertoPor {
    std::string_view por;
};

// The household night's ghost girl: she showed up, was first seen in this appearance, or vanished.
enum class QueAparicion { Aparecio, Vista, Desaparecio };
struct Aparicion {
    QueAparicion que;
};
// The health her sight drains, in whole points, each time it changes.
struct SaludAnteAparicion {
    int valor;
};
// Her sight drained the last of it.
struct MuertePorAparicion {};

// A trap of the household night caught the player, let them go, or (a mine) went off.
enum class QueTrampa { Atrapado, Liberado, Exploto };
struct Trampa {
    std::string_view trampa;  // the trap's object name
    QueTrampa que;
};

enum class EstadoPsicopata { Dormido, Patrulla, Alerta, Persecucion };
struct EstadoDelPsicopata {
    EstadoPsicopata estado;
};
// A noise reached the pursuer, which went for it or not.
struct RuidoOido {
    glm::vec3 posicion;
    bool aceptado;
};
struct PsicopataAtaca {};
struct PsicopataAbrePuerta {
    std::string_view puerta;
};
struct PsicopataDesmayado {};
struct PsicopataRecuperado {};

// A household enemy's brain changed what it does (`enemigo` is its object's name).
enum class EstadoEnemigo { Idle, Wander, Run, Attack, Dead, KnockedOut };
struct EstadoDelEnemigo {
    std::string_view enemigo;
    EstadoEnemigo estado;
};

// A photo of the screen was taken with the photo camera (ok) or could not be (nothing draws, the file
// could not be written); `ruta` is where it went or would have gone.
struct FotoTomada {
    std::string_view ruta;
    bool ok;
};

// The player hid (`donde` "bed" or "table"), or the old woman found them under the bed.
struct Escondido {
    std::string_view donde;
    bool encontrado;
};

// An object went into the player's hand.
struct ObjetoTomado {
    std::string_view objeto;
    std::string_view clase;
};
struct ObjetoSoltado {
    std::string_view objeto;
    bool arrojado;  // thrown forward, else dropped at the feet
};

enum class ArmaDisparada { Escopeta, Bambu, Gun };
struct Disparo {
    ArmaDisparada arma;
    std::string_view golpe;  // the tag of what was hit, or "none"
};

// A fixture of the house did its one thing.
enum class Mecanismo {
    BaulAbierto,
    CajaColocada,
    CajaAplastada,
    CajaFuerteAbierta,
    CuadroRoto,
    CalefonDetenido,
    ElectricidadCortada,
    EspejoRoto,
    PasadisoAtravesado,
    CamaraRota,
};
struct MecanismoAccionado {
    std::string_view objeto;
    Mecanismo que;
};

struct TrabaLiberada {
    std::string_view traba;
    int cuenta;    // locks released so far
    int objetivo;  // locks the exit door needs
};
// The exit door began to offer its action.
struct SalidaAbrible {
    int cuenta;
    int objetivo;
};
// The exit door opened: the night is won.
struct SalidaAbierta {};

// What the ads layer's SDK did; `placement` is the placement's name where there is one, else empty.
enum class QueAnuncio { Init, CargaPedida, Listo, Mostrado, Cerrado, Fallido };
struct Anuncio {
    QueAnuncio que;
    std::string_view placement;
};
// The notice before a ghost-mode game's ad came up, in the language shown.
struct AvisoDeAnuncio {
    std::string_view texto;
};

// A caption for a sound showed at the bottom of the screen (or its line was refreshed).
struct SubtituloMostrado {
    std::string_view texto;      // the words, in the game's language
    std::string_view direccion;  // "left", "right", "ahead", "behind", "above", "below", "near" or "none"
};

// The automated player (--autoplay) says what it is doing: `que` is "state" (explore, task, flee, won...),
// "goal" (the steps the locks wait for) or "target" (what it goes for, or has just seen), in its words.
struct AutojugadorInforma {
    std::string_view que;
    std::string_view valor;
    glm::vec3 posicion;  // the player's
};

// The picture puzzle counted its pieces: `piezas` still lie in the house (0: the final passage opens).
struct PiezasDelCuadro {
    int piezas;
};
// A finale began: "basement", "good", "secret", "extreme" or "game_over" (held too long).
struct FinalDeLaNoche {
    std::string_view nombre;
};

}  // namespace noche
