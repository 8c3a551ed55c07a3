/*
 * Keeps the action on offer in step with the object's layer, which is saved on entering SinAccion
 * and restored on leaving it. The translated name is cached once a lookup succeeds.
 */
#include "items/Elemento.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/Layers.h"
#include "game/ManagerIdioma.h"

namespace noche {

void Elemento::Awake() {
    nombre();
}

const ElementoTraducido* Elemento::nombre() {
    if (ManagerIdioma* managerIdioma = servicio<ManagerIdioma>(world());
        !traduccion && !nameKey.empty() && managerIdioma)
        traduccion = managerIdioma->ObtenerTraduccion(nameKey);
    return traduccion;
}

void Elemento::asignar_accion(Accion nueva, bool cambiar_layer) {
    if (nueva == Accion::SinAccion) {
        // Repeated SinAccion calls must not save again, or the parking layer would be recorded as
        // the one to return to.
        if (!layer_cambiada) {
            layer_anterior = gameObject().layer();
            if (cambiar_layer) {
                gameObject().setLayer(capa::RealTimeLight);
            }
            // Set even when the layer was left alone; the next real action then simply writes the
            // same layer back.
            layer_cambiada = true;
        }
    } else if (layer_cambiada) {
        gameObject().setLayer(layer_anterior);
        layer_cambiada = false;
    }
    accion = nueva;
}

NOCHE_REGISTER(Elemento, engine::Field("accion", &Elemento::accion),
               engine::Field("nameKey", &Elemento::nameKey),
               engine::Operation("accion_general", &Elemento::accion_general))

}  // namespace noche
