// Step sounds per surface: the draw never repeats the last clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MundoJugador.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace noche::pruebas {
namespace {

// Plays steps by hand and reads back which clips were heard. The constructor first lets the player
// settle on the floor, because the surface underfoot decides which list is drawn from. Clips makes
// the sounds and the fixture keeps them alive, while the lists hold plain pointers to them.
struct Pasos : MundoJugador {
    // Each clip has its own allocation, so pointers given out earlier stay good when the vector
    // grows.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    engine::AudioSource* fuente = nullptr;

    Pasos() {
        fuente = jugador->AddComponent<engine::AudioSource>();
        Segundos(0.2f);  // on the floor: the surface is "Piso"
    }
    std::vector<engine::AudioClip*> Clips(int n, const std::string& prefijo) {
        std::vector<engine::AudioClip*> out;
        for (int i = 0; i < n; ++i) {
            clips.push_back(std::make_unique<engine::AudioClip>(prefijo + std::to_string(i)));
            out.push_back(clips.back().get());
        }
        return out;
    }
};

TEST_F(Pasos, DrawNeverRepeatsTheLastClipAndCopesWithShortLists) {
    ASSERT_EQ(control->SurfaceTag(), "Piso");
    struct Caso {
        int clips;
        int distintos;  // different clips heard over the steps
    } casos[] = {{4, 4}, {2, 2}, {1, 1}, {0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clips);
        sonidos.clear();
        const std::vector<engine::AudioClip*> piso = Clips(c.clips, "piso");
        pasos->footsteps = {{"Piso", piso}, {"Untagged", Clips(2, "pared")}};
        // Plenty for a draw among four clips to reach each of them.
        constexpr int kPasos = 60;
        for (int i = 0; i < kPasos; ++i) pasos->PlayFootstepSounds(fuente);

        // An empty floor list stays silent: it does not fall back on the two "Untagged" clips.
        ASSERT_EQ(sonidos.size(), c.clips == 0 ? 0u : static_cast<std::size_t>(kPasos));
        std::set<const engine::AudioClip*> oidos(sonidos.begin(), sonidos.end());
        EXPECT_EQ(static_cast<int>(oidos.size()), c.distintos);
        for (const engine::AudioClip* clip : oidos)
            EXPECT_NE(std::find(piso.begin(), piso.end(), clip), piso.end()) << "only the floor's own steps";
        // A single clip can only repeat itself. With two, the rule forces strict alternation.
        if (c.clips > 1) {
            for (std::size_t i = 1; i < sonidos.size(); ++i)
                EXPECT_NE(sonidos[i], sonidos[i - 1]) << "step " << i;
        }
    }
}

}  // namespace
}  // namespace noche::pruebas
