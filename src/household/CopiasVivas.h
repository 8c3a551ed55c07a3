#pragma once
// What a spawner has alive: each copy carries a small tag that tells its spawner when it goes, so the
// spawner can stop at a cap instead of filling the scene when it is fired every frame or started twice.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class CopiasVivas;

class CopiaViva : public engine::Behaviour {
    NOCHE_COMPONENT(CopiaViva)
public:
    CopiasVivas* dueno = nullptr;
    void OnDestroy() override;
};

class CopiasVivas {
public:
    CopiasVivas() = default;
    CopiasVivas(const CopiasVivas&) = delete;
    CopiasVivas& operator=(const CopiasVivas&) = delete;
    ~CopiasVivas() { Soltar(); }

    std::size_t vivas() const { return copias_.size(); }
    // Tags `copia` as one of ours.
    void Anotar(engine::GameObject& copia);
    void Olvidar(CopiaViva* c);
    // The spawner goes first: its copies must not call back into it.
    void Soltar();

private:
    std::vector<CopiaViva*> copias_;
};

}  // namespace noche
