// With the captions on, the house's sounds come and go as lines at the bottom of the screen: once every
// caption has been shown, laying a line out again (and the frames that draw it) asks the heap for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "LaCasa.h"
#include "effects/Subtitulos.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/render/backends/NullRenderer.h"
#include "memoria/ContadorDePedidos.h"

namespace {

struct ConDibujoNulo {
    engine::NullRenderer backend{{1280, 720}};
};
struct Casa : ConDibujoNulo, noche::banco::LaCasa {
    Casa() : LaCasa(backend) {
        if (ok) Cargar();
    }
};

TEST(CuadroEstable, UnaLineaDeSubtitulosNuevaNoPideMemoria) {
    Casa casa;
    ASSERT_TRUE(casa.ok) << casa.message;
    // The eyes open and the controls show: what comes once has come.
    casa.Pasar(12.0f);
    auto* subtitulos = casa.world.FindObjectOfType<noche::Subtitulos>();
    ASSERT_NE(subtitulos, nullptr);
    engine::AudioListener* oidos = engine::AudioListener::Current(casa.world);
    ASSERT_NE(oidos, nullptr);
    subtitulos->Mostrar(true);

    // Five captions from five sides, more than the lines there are: each one heard lays out every line
    // again, in a new order, and the oldest gives way.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    for (const char* nombre : {"perro_ladrido", "cerrar_puerta", "romper_vidrio", "sirena_policia", "abrir_cajon"})
        clips.push_back(std::make_unique<engine::AudioClip>(nombre));
    const glm::vec3 lados[] = {{0, 0, 3}, {0, 0, -3}, {3, 0, 0}, {-3, 0, 0}, {0, 3, 1}};
    auto oir = [&](std::size_t vuelta) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            engine::VoiceParams voz;
            voz.spatial = true;
            voz.position = oidos->transform().position() + lados[(i + vuelta) % clips.size()];
            casa.world.events().Emit(engine::ClipStarted{*clips[i], voz});
            casa.world.Step(1 / 60.0f);
        }
    };
    // Every caption from every side once: the glyphs are drawn, the buffers grow to the longest line.
    for (std::size_t vuelta = 0; vuelta < clips.size(); ++vuelta) oir(vuelta);

    const std::uint64_t antes = pedidos::Cuenta();
    for (std::size_t vuelta = 0; vuelta < clips.size(); ++vuelta) oir(vuelta + 2);
    EXPECT_EQ(pedidos::Cuenta() - antes, 0u) << "heap allocations laying out caption lines already seen";
    EXPECT_EQ(subtitulos->cuantas(), std::min<std::size_t>(4, subtitulos->lineas.size()));
}

}  // namespace
