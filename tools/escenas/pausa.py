"""The house's pause: the panel the "Pausa" button opens (`UI_Canvas.cartel_configuracion`).

Time stands still while it is up (`Pause`). It holds the settings, a resume button and the way back
to the menu, which asks first on a card of its own; the card lives inside the panel so the game stays
paused while the player makes up their mind.
"""
import ajustes as opciones
from bloques import boton_texto, comp, obj, panel, rect, rotulo

# Ids of their own, clear of the house's.
CONTENIDO, SEGURO, AJUSTES, CINTA = 2900, 2901, 2910, 2960


def ajustes(musica, camara):
    """The same settings as the menu's options, in the box "Ajustes" (1000 x 420 canvas units, centred 10
    units above the panel's middle), and under them the tape look of the player's camera; `musica` is the
    object whose audio source plays the house's music, `camara` the camera with the VHS pass."""
    arriba, paso = 165, 75
    return opciones.widgets(AJUSTES, musica, None, x_etiqueta=-330, x_control=90, arriba=arriba, paso=paso) + \
        opciones.cinta(CINTA, camara, arriba - 4 * paso, x_etiqueta=-330, x_control=90)


def panel_de_pausa(id, musica, camara):
    contenido = obj("Contenido", layer="UI", id=CONTENIDO, comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])], children=[
        rotulo("Titulo Pausa", "Pausa", "Paused", [0, 290], [800, 80], font=56),
        obj("Ajustes", layer="UI", comps=[rect([0.5, 0.5], [0.5, 0.5], [0, 10], [1000, 420]),
                                          comp("Image", {"color": [1, 1, 1, 0.04], "raycastTarget": False})],
            children=ajustes(musica, camara)),
        boton_texto("Continuar", "Continuar", "Resume", [-200, -250], [340, 80],
                    comps=[comp("BotonResumir"), comp("BackButton")]),
        boton_texto("Menu Principal", "Menú principal", "Main menu", [200, -250], [340, 80],
                    comps=[comp("Button"), comp("MainMenuButton", {"areYouSureMenu": SEGURO, "settings": CONTENIDO})]),
    ])
    seguro = obj("Seguro", layer="UI", id=SEGURO, active=False, comps=[
        rect([0.5, 0.5], [0.5, 0.5], [0, 0], [720, 320]),
        comp("Image", {"color": [0.08, 0.08, 0.1, 0.96], "raycastTarget": True})], children=[
        rotulo("Pregunta", "¿Volver al menú?", "Back to the menu?", [0, 90], [680, 60], font=38),
        rotulo("Aviso", "Se pierde la noche.", "This night will be lost.", [0, 30], [680, 40], font=26,
               color=(0.8, 0.8, 0.85, 1)),
        boton_texto("Si", "Sí", "Yes", [-150, -80], [240, 80], comps=[comp("BotonMenu")]),
        boton_texto("No", "No", "No", [150, -80], [240, 80],
                    comps=[comp("NoButton", {"settings": CONTENIDO, "areYouSureMenu": SEGURO}), comp("BackButton")]),
    ])
    return panel("Cartel Configuracion", [0, 0, 0, 0.9], id=id, active=False, bloquea=True,
                 children=[contenido, seguro])


def tiempo(panel_id):
    return obj("Tiempo", comps=[comp("Pause", {"optionsObject": panel_id})])
