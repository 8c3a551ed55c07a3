#include "effects/Subtitulos.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/AjustesGuardados.h"
#include "game/Eventos.h"
#include "game/ManagerIdioma.h"

namespace noche {

namespace {

using Leyenda = Subtitulos::Leyenda;

// Words a player takes in at a glance. The player's own sounds (breathing, heartbeat, steps, jumps,
// picking things up) and the interface's clicks are left out on purpose.
constexpr Leyenda kLeyendas[] = {
    {"paso_", true, "Footsteps", "Pasos", false},
    {"psicopata_susurro", true, "Whispering", "Susurros", false},
    {"psicopata_gruñido", true, "Growling", "Gruñidos", false},
    {"psicopata_risa", false, "Laughter", "Risa", false},
    {"psicopata_grito", false, "Scream", "Grito", false},
    {"psicopata_cuchillazo", false, "Knife swing", "Cuchillazo", false},
    {"arrastre_cuerpo", false, "Body dragging", "Cuerpo arrastrado", false},
    {"abrir_puerta_pequeña", true, "Cupboard opens", "Se abre un armario", false},
    {"abrir_puerta_de_metal", false, "Metal door opens", "Se abre una puerta de metal", false},
    {"abrir_puerta", true, "Door opens", "Se abre una puerta", false},
    {"cerrar_puerta", false, "Door shuts", "Se cierra una puerta", false},
    {"abrir_cajon", false, "Drawer opens", "Se abre un cajón", false},
    {"baul_abrir", false, "Chest opens", "Se abre el baúl", false},
    {"arrastrar_mueble", false, "Furniture scrapes", "Se arrastra un mueble", false},
    {"piso_cruje", true, "Floor creaks", "Cruje el piso", false},
    {"caida_objeto", true, "Something falls", "Algo cae", false},
    {"caida_botella", false, "Bottle falls", "Cae una botella", false},
    {"caida_al_agua", false, "Splash", "Chapoteo", false},
    {"suelo_derrumbe", false, "Floor gives way", "Se hunde el piso", false},
    {"caja_rompiendose", false, "Box breaks", "Se rompe una caja", false},
    {"madera_rompiendose", false, "Wood splinters", "Se astilla la madera", false},
    {"romper_vidrio", false, "Glass shatters", "Se rompe un vidrio", false},
    {"romper_pintura", false, "Painting breaks", "Se rompe un cuadro", false},
    {"destruir_camara", false, "Camera smashed", "Se rompe una cámara", false},
    {"camara_beep_beep", false, "Camera beeping", "Pitido de cámara", false},
    {"escopeta_disparo", false, "Gunshot", "Disparo", false},
    {"escopeta_recarga", false, "Shotgun loaded", "Escopeta cargada", false},
    {"lanzar_dardo", false, "Dart fired", "Dardo", false},
    {"cortar", false, "Snip", "Corte", false},
    {"soplete", false, "Blowtorch", "Soplete", false},
    {"desbloquear_candado", false, "Padlock opens", "Se abre un candado", false},
    {"quitando_clavo", false, "Nail pulled", "Sale un clavo", false},
    {"atravesar_agujero", false, "Crawling", "Gateo", false},
    {"perro_ladrido", false, "Dog barking", "Ladra un perro", false},
    {"sirena_policia", false, "Siren", "Sirena", false},
    {"calefon_vapor", false, "Heater hissing", "Sisea el calefón", false},
    {"reloj_tictac", false, "Clock ticking", "Tictac de reloj", false},
    {"cambio_de_hora", false, "Clock chimes", "Campanada", true},
    {"musica_persecucion", false, "Chase music", "Música de persecución", true},
    {"suspenso_3", false, "Tense music", "Música de tensión", true},
};

struct NombreDeDireccion {
    std::string_view registro, ingles, español;
};
constexpr NombreDeDireccion kDirecciones[] = {
    {"none", "", ""},
    {"near", "near", "cerca"},
    {"ahead", "ahead", "delante"},
    {"behind", "behind", "detrás"},
    {"left", "left", "izquierda"},
    {"right", "right", "derecha"},
    {"above", "above", "arriba"},
    {"below", "below", "abajo"},
};

// Quieter than this at the ears and a sound is not captioned: a player would barely hear it either.
constexpr float kUmbral = 0.15f;
constexpr float kDesvanecer = 0.6f;  // seconds a line takes to fade out at its end
constexpr float kRepaso = 3.5f;  // seconds between reminders of a steady sound
// Metres over and under the ears where a sound is taken to come from the floor above or below.
constexpr float kPisoDeArriba = 1.0f, kPisoDeAbajo = 2.2f;

bool Español(engine::World& world) {
    const ManagerIdioma* m = servicio<ManagerIdioma>(world);
    return m && m->ObtenerIdioma() == 1;
}

}  // namespace

const Leyenda* Subtitulos::LeyendaDe(std::string_view clip) {
    // Longer names first where one starts another ("abrir_puerta_pequeña" before "abrir_puerta").
    for (const Leyenda& l : kLeyendas)
        if (l.grupo ? clip.substr(0, l.clip.size()) == l.clip : clip == l.clip) return &l;
    return nullptr;
}

Subtitulos::Direccion Subtitulos::DireccionDe(glm::vec3 oyente, glm::vec3 adelante, glm::vec3 fuente) {
    const glm::vec3 d = fuente - oyente;
    const float distancia = glm::length(d);
    if (distancia < 0.75f) return Direccion::Cerca;
    // Above or below means another floor: the ears stand a metre or more over the floor they are on, so
    // steps on it come from below the ears but not from below the feet.
    if (d.y > kPisoDeArriba) return Direccion::Arriba;
    if (d.y < -kPisoDeAbajo) return Direccion::Abajo;
    // Sides by the view's heading, whatever its pitch.
    glm::vec3 f{adelante.x, 0, adelante.z};
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
    const glm::vec3 derecha = glm::cross(glm::vec3(0, 1, 0), f);  // +X right of +Z forward
    const float delante = glm::dot(d, f), lado = glm::dot(d, derecha);
    if (delante >= std::fabs(lado)) return Direccion::Delante;
    if (-delante >= std::fabs(lado)) return Direccion::Detras;
    return lado > 0 ? Direccion::Derecha : Direccion::Izquierda;
}

std::string_view Subtitulos::Nombre(Direccion d) {
    return kDirecciones[static_cast<std::size_t>(d)].registro;
}

float Subtitulos::Sonoridad(const engine::VoiceParams& voz, glm::vec3 oyente) {
    const float gain = std::clamp(voz.gain, 0.0f, 1.0f);
    if (!voz.spatial) return gain;
    // The device's inverse distance, clamped: full to minDistance, no further fading past maxDistance.
    const float cerca = std::max(voz.minDistance, 0.01f);
    const float d = std::clamp(glm::distance(voz.position, oyente), cerca, std::max(voz.maxDistance, cerca));
    return gain * cerca / d;
}

void Subtitulos::Awake() {
    buffer_.reserve(96);
    // Room for the longest line, so showing one asks the heap for nothing.
    for (engine::Text* t : lineas)
        if (t) t->text.reserve(96);
    oido_ = world().events().On<engine::ClipStarted>(
        [this](const engine::ClipStarted& e) { Oido(e.clip, e.params); });
}

void Subtitulos::Start() {
    Mostrar(ConAjustesGuardados(world(), [](engine::StoredSettings& a) { return a.GetInt("captions"); }) == 1);
}

void Subtitulos::OnDestroy() {
    oido_.Drop();
    SceneService<Subtitulos>::OnDestroy();
}

void Subtitulos::Mostrar(bool activos) {
    activos_ = activos;
    hastaRepaso_ = 0;  // switched on, the steady sounds show at once
    if (!activos_) cuenta_ = 0;
    Escribir();
    Pintar();
}

void Subtitulos::Oido(const engine::AudioClip& clip, const engine::VoiceParams& voz) {
    if (!activos_ || !isActiveAndEnabled()) return;
    const Leyenda* leyenda = LeyendaDe(clip.name());
    if (!leyenda || (!voz.spatial && !leyenda->sinLugar)) return;
    engine::AudioListener* oidos = engine::AudioListener::Current(world());
    if (!oidos) return;
    const engine::Transform& t = oidos->transform();
    const float sonoridad = Sonoridad(voz, t.position());
    if (sonoridad < kUmbral) return;
    const Direccion direccion = voz.spatial ? DireccionDe(t.position(), t.forward(), voz.position) : Direccion::Ninguna;
    // Long sounds keep their line while they last, within reason; a loop until it is recalled.
    const float largo = voz.loop ? kRepaso + 0.5f : std::clamp(engine::ClipData::Length(clip), 2.5f, 5.0f);
    const Linea nueva{leyenda, direccion, std::clamp(0.45f + 0.55f * (sonoridad - kUmbral) / 0.45f, 0.45f, 1.0f),
                      largo};

    auto igual = std::find_if(lineas_.begin(), lineas_.begin() + static_cast<std::ptrdiff_t>(cuenta_),
                              [&](const Linea& l) { return l.leyenda == leyenda; });
    const std::size_t capacidad = std::min(kMaximo, lineas.size());
    if (igual != lineas_.begin() + static_cast<std::ptrdiff_t>(cuenta_)) {
        // Heard again: the line moves down to the newest place with what was heard now.
        std::rotate(igual, igual + 1, lineas_.begin() + static_cast<std::ptrdiff_t>(cuenta_));
        lineas_[cuenta_ - 1] = nueva;
    } else if (capacidad > 0) {
        if (cuenta_ == capacidad) {
            std::rotate(lineas_.begin(), lineas_.begin() + 1, lineas_.begin() + static_cast<std::ptrdiff_t>(cuenta_));
            --cuenta_;  // the oldest line gives way
        }
        lineas_[cuenta_++] = nueva;
    }
    Escribir();
    Pintar();
    const bool es = Español(world());
    world().events().Emit(SubtituloMostrado{es ? leyenda->español : leyenda->ingles, Nombre(direccion)});
}

// The steady sounds heard now, recalled (a loop starts once, often before the player is there to hear it).
void Subtitulos::Repasar() {
    if (auto* audio = world().GetSubsystem<engine::AudioSystem>())
        audio->ForEachLoop([this](const engine::AudioClip& clip, const engine::VoiceParams& voz) { Oido(clip, voz); });
}

void Subtitulos::Update() {
    if (!activos_) return;
    const float dt = world().time().deltaTime();
    hastaRepaso_ -= dt;
    if (hastaRepaso_ <= 0) {
        hastaRepaso_ = kRepaso;
        Repasar();
    }
    if (cuenta_ == 0) return;
    std::size_t vivas = 0;
    for (std::size_t i = 0; i < cuenta_; ++i) {
        lineas_[i].restante -= dt;
        if (lineas_[i].restante > 0) lineas_[vivas++] = lineas_[i];
    }
    if (vivas != cuenta_) {
        cuenta_ = vivas;
        Escribir();
    }
    Pintar();
}

// The words of every line, into the texts: the newest at the bottom.
void Subtitulos::Escribir() {
    const bool es = Español(world());
    const std::size_t n = std::min(kMaximo, lineas.size());
    for (std::size_t slot = 0; slot < lineas.size(); ++slot) {
        engine::Text* t = lineas[slot];
        if (!t) continue;
        const std::size_t vacias = n - std::min(n, cuenta_);
        if (slot < vacias || slot >= n) {
            t->text.clear();
            Ajustar(slot, 0);
            continue;
        }
        const Linea& l = lineas_[slot - vacias];
        const NombreDeDireccion& d = kDirecciones[static_cast<std::size_t>(l.direccion)];
        buffer_.assign("[");
        buffer_.append(es ? l.leyenda->español : l.leyenda->ingles);
        if (l.direccion != Direccion::Ninguna) {
            buffer_.append(" — ");
            buffer_.append(es ? d.español : d.ingles);
        }
        buffer_.append("]");
        if (t->text != buffer_) {
            t->text = buffer_;
            Ajustar(slot, t->preferredWidth() + 24);
        }
    }
}

// The strip behind a line takes the width of its words.
void Subtitulos::Ajustar(std::size_t slot, float ancho) {
    if (slot >= fondos.size() || !fondos[slot]) return;
    if (auto* r = fondos[slot]->gameObject().GetComponent<engine::RectTransform>()) r->sizeDelta.x = ancho;
}

void Subtitulos::Pintar() {
    const std::size_t n = std::min(kMaximo, lineas.size());
    const std::size_t vacias = n - std::min(n, cuenta_);
    // They show over the closed eyes and the black fades (the house is heard then too), but not over the
    // pause panel: while the game stands still they wait unseen.
    const bool enPausa = world().time().timeScale() <= 0;
    for (std::size_t slot = 0; slot < lineas.size(); ++slot) {
        float alfa = 0;
        if (slot >= vacias && slot < n && !enPausa) {
            const Linea& l = lineas_[slot - vacias];
            alfa = l.opacidad * std::clamp(l.restante / kDesvanecer, 0.0f, 1.0f);
        }
        if (engine::Text* t = lineas[slot]) t->color.a = alfa;
        // The strip stays dark enough to read a faint line on a lit wall.
        if (slot < fondos.size() && fondos[slot]) fondos[slot]->color.a = 0.6f * std::min(1.0f, 1.6f * alfa);
    }
}

std::string_view Subtitulos::texto(std::size_t i) const {
    return i < lineas.size() && lineas[i] ? std::string_view(lineas[i]->text) : std::string_view();
}

NOCHE_REGISTER(Subtitulos, engine::Field("lineas", &Subtitulos::lineas).Required(),
               engine::Field("fondos", &Subtitulos::fondos),
               engine::Operation("Mostrar", &Subtitulos::Mostrar))

}  // namespace noche
