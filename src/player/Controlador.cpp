/*
 * Turns the E, R, C and F keys and the hand button into actions, and keeps the HUD's hints in step
 * with them. The Vista service tells what is in view and the Cartera service what is carried,
 * while crouching is a flag on the player's FP_Controller. Each frame handles the keys first and
 * the icons last, so the icons show what the keys just did. Services are fetched at each use, and
 * an action whose service is absent does nothing.
 */
#include "player/Controlador.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Camara.h"
#include "game/ElementoTraducido.h"
#include "items/Arma.h"
#include "items/Cartera.h"
#include "items/DispararRigidbody.h"
#include "items/Elemento.h"
#include "items/Hueso.h"
#include "player/FP_Controller.h"
#include "player/Vista.h"

namespace noche {

void Controlador::Awake() {
    // Looked up once, unlike the camera: if no controller is found here, agacharse() and
    // agachado() keep answering false.
    fp_controller = world().FindObjectOfType<FP_Controller>(true);
    CamaraTf();
}

// Looked up again while missing: the camera may come in after the HUD.
engine::Transform* Controlador::CamaraTf() {
    if (!camara)
        if (auto* c = world().FindObjectOfType<noche::Camara>(true)) camara = &c->transform();
    return camara;
}

void Controlador::Update() {
    if (const auto* input = world().GetSubsystem<engine::Input>()) {
        if (input->GetKeyDown("E")) agarrar_objeto();
        if (input->GetKeyDown("R")) soltar_objeto();
        // The key leaves the crouch icon as it is; only the button changes it.
        if (input->GetKeyDown("C")) agacharse(false);
        // Fire has a key of its own: Space jumps, and a jump over the pursuer must not spend the shot.
        if (input->GetKeyDown("F")) disparar();
    }
    ActualizarIcono();
}

void Controlador::agarrar_objeto() {
    if (Vista* vista = servicio<Vista>(world()); !vista || !vista->algun_objeto_en_vista()) return;
    Elemento* e = servicio<Vista>(world())->elemento_en_vista;
    if (e->accion != Elemento::Accion::SinAccion) e->accion_general();
}

void Controlador::soltar_objeto() {
    Cartera* c = servicio<Cartera>(world());
    if (!c) return;
    if (Hueso* hueso = c->hueso_en_mano) {
        auto* dr = hueso->GetComponent<DispararRigidbody>();
        // CamaraTf() fills camara, so the member can be used directly below. Without a camera
        // there is no direction to throw in.
        if (dr && CamaraTf())
            dr->disparar(camara->position(), camara->forward(), 1.0f, hueso->transform().position());
    }
    // Asked only after the bone's throw, so the same press also acts on what is still carried.
    if (c->contiene_algo())
        if (Elemento* llevado = c->obtener_contenido()) llevado->accion_secundaria(true);
}

void Controlador::OnDisable() {
    // Update() stops with the component, so nothing else here would hide the pointer.
    if (puntero) puntero->SetActive(false);
}

void Controlador::disparar() {
    if (Cartera* cartera = servicio<Cartera>(world()); cartera && cartera->arma_en_mano)
        cartera->arma_en_mano->disparar();
}

// Standing up on request skips the CanStand() check, while the toggle obeys it: crouched with no
// room above, agacharse(false) leaves crouch true and returns true.
bool Controlador::agacharse(bool pararse) {
    if (!fp_controller) return false;
    if (pararse)
        fp_controller->crouch = false;
    else if (!fp_controller->crouch)
        fp_controller->crouch = true;
    else if (fp_controller->CanStand())
        fp_controller->crouch = false;
    return fp_controller->crouch;
}

bool Controlador::agachado() const {
    return fp_controller && fp_controller->crouch;
}

void Controlador::ActualizarIcono() {
    const int a = servicio<Vista>(world()) ? servicio<Vista>(world())->obtener_elemento() : -1;
    if (a == -1) {
        if (imagenPrincipal) imagenPrincipal->setEnabled(false);
        if (puntero) puntero->SetActive(false);
    } else {
        Elemento* e = servicio<Vista>(world())->elemento_en_vista;
        if (const ElementoTraducido* nombre = e ? e->nombre() : nullptr) {
            if (puntero) puntero->SetActive(true);
            if (texto_seleccion) texto_seleccion->text = nombre->traduccion(world());
        }
        if (imagenPrincipal) {
            imagenPrincipal->setEnabled(true);
            // Negative values are refused before the cast, which would turn them into huge
            // indices. With four icons, 3 picks the last and 4 keeps the sprite already set.
            if (a >= 0 && static_cast<std::size_t>(a) < iconos.size())
                imagenPrincipal->sprite = iconos[static_cast<std::size_t>(a)];
        }
    }
    // Outside the branches above, as something can be carried with nothing in view.
    if (imagenInferior)
        imagenInferior->setEnabled(servicio<Cartera>(world()) && servicio<Cartera>(world())->contiene_algo());
}

NOCHE_REGISTER(Controlador, engine::Field("imagenPrincipal", &Controlador::imagenPrincipal),
               engine::Field("imagenInferior", &Controlador::imagenInferior),
               engine::Field("imagenSuperiorIzquierda", &Controlador::imagenSuperiorIzquierda),
               engine::Field("iconos", &Controlador::iconos), engine::Field("puntero", &Controlador::puntero),
               engine::Field("texto_seleccion", &Controlador::texto_seleccion),
               engine::Operation("agarrar_objeto", &Controlador::agarrar_objeto),
               engine::Operation("soltar_objeto", &Controlador::soltar_objeto),
               engine::Operation("disparar", &Controlador::disparar),
               engine::Operation("ActualizarIcono", &Controlador::ActualizarIcono))

}  // namespace noche
