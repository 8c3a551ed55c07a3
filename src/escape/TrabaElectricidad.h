#pragma once
// The electric lock on the exit door: two cables, one here and one in the fuse box, each turning one of
// the box's two lamps from red to green; it yields when both are cut, in either order.

#include "items/Elemento.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace noche {

class TrabaElectricidad : public Elemento {
    NOCHE_COMPONENT(TrabaElectricidad)
public:
    engine::GameObject* cable_1 = nullptr;
    engine::GameObject* cable_2 = nullptr;
    engine::GameObject* cable_cortado_1 = nullptr;
    engine::GameObject* cable_cortado_2 = nullptr;
    engine::MeshRenderer* mesh_renderer = nullptr;
    // Slot 0 is the box, slots 1 and 2 the lamps of the fuse box's cut and of this one's.
    engine::Material* caja_de_fusibles = nullptr;
    engine::Material* rojo = nullptr;
    engine::Material* verde = nullptr;
    bool cortado_1 = false;
    bool cortado_2 = false;
    bool cortado = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void accion_general() override;
    // The fuse box's cut.
    void Cortar1();
    // This lock's own cut.
    void Cortar2();

private:
    void poner_material(std::size_t slot, engine::Material* m);
};

}  // namespace noche
