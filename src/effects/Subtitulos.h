#pragma once
// Captions of what is heard, for players who cannot hear the house: each sound of the game that matters
// (the pursuer's steps and voice, doors, creaks, falls and breakage, the dog, the siren, the heater, the
// music's chase) shows a short line at the bottom of the screen in the game's language with where it
// comes from relative to the view, "[Footsteps — behind]", fainter the quieter it reaches the ears. A
// few lines at most; a sound heard again refreshes its line instead of adding one, and a steady sound (the
// heater, a clock) is recalled every few seconds while it is heard. The player's own
// breathing, heartbeat and steps are never captioned. Off unless the player switched captions on
// (stored setting "captions", 1 on).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace engine {
class Image;
class Text;
class AudioClip;
struct ClipStarted;
struct VoiceParams;
}  // namespace engine

namespace noche {

class Subtitulos : public engine::SceneService<Subtitulos> {
    NOCHE_COMPONENT(Subtitulos)
public:
    // Where the lines show, top to bottom; the newest line is the lowest.
    std::vector<engine::Text*> lineas;
    // A dark strip behind each line (optional, same order), as wide as its words.
    std::vector<engine::Image*> fondos;

    enum class Direccion : std::uint8_t { Ninguna, Cerca, Delante, Detras, Izquierda, Derecha, Arriba, Abajo };
    struct Leyenda {
        std::string_view clip;  // the clip's name, or the start of the names of its group
        bool grupo;             // matches every clip whose name starts with `clip`
        std::string_view ingles, español;
        bool sinLugar;  // captioned even when heard as is (music), not only when placed in the world
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Applied at once; the options store the choice.
    void Mostrar(bool activos);
    bool activos() const { return activos_; }

    // The caption of a clip, or null for sounds that are not captioned.
    static const Leyenda* LeyendaDe(std::string_view clip);
    // Where `fuente` is seen from ears at `oyente` facing `adelante`.
    static Direccion DireccionDe(glm::vec3 oyente, glm::vec3 adelante, glm::vec3 fuente);
    // The name the event log gives a direction ("behind").
    static std::string_view Nombre(Direccion d);
    // How loud a voice reaches ears at `oyente`, as the device fades it (0..1).
    static float Sonoridad(const engine::VoiceParams& voz, glm::vec3 oyente);

    // The text of line i as shown (top to bottom), for tests.
    std::string_view texto(std::size_t i) const;
    std::size_t cuantas() const { return cuenta_; }

private:
    struct Linea {
        const Leyenda* leyenda = nullptr;
        Direccion direccion = Direccion::Ninguna;
        float opacidad = 0;  // by loudness
        float restante = 0;  // seconds left
    };
    void Oido(const engine::AudioClip& clip, const engine::VoiceParams& voz);
    void Repasar();
    void Escribir();
    void Ajustar(std::size_t slot, float ancho);
    void Pintar();

    static constexpr std::size_t kMaximo = 4;
    std::array<Linea, kMaximo> lineas_{};
    std::size_t cuenta_ = 0;
    bool activos_ = false;
    float hastaRepaso_ = 0;  // seconds to the next look at the steady sounds
    std::string buffer_;
    engine::Subscription oido_;
};

}  // namespace noche
