/*
 * Links each tag and its spawner both ways, so whichever goes first removes the other's pointer to
 * it.
 */
#include "household/CopiasVivas.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace noche {

void CopiaViva::OnDestroy() {
    if (dueno) dueno->Olvidar(this);
    dueno = nullptr;
}

void CopiasVivas::Anotar(engine::GameObject& copia) {
    auto* c = copia.AddComponent<CopiaViva>();
    c->dueno = this;
    copias_.push_back(c);
}

void CopiasVivas::Olvidar(CopiaViva* c) { std::erase(copias_, c); }

void CopiasVivas::Soltar() {
    // Cut before the list is emptied, so a tag destroyed later skips Olvidar.
    for (CopiaViva* c : copias_) c->dueno = nullptr;
    copias_.clear();
}

NOCHE_REGISTER(CopiaViva)

}  // namespace noche
