"""What the household house (hogar.py) holds to catch, hide and scare the player: bear traps on the ways
through the house and a spawner that lays fresh ones, a mine on the armed man's round, the beds to hide
under (with their buttons, the under-bed camera and the old woman's discovery) and the tables to crouch
beside, the radio, the scares, the lantern taken by its hand button and the things used with E.

hogar.py's escena() appends `objetos()`; the ids here run from 9000 to 9299. Run hogar.py, not this file.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import casa  # noqa: E402
from bloques import ROOT, adorno, caja, comp, escribir_json, malla, obj, rect, texto, traducido  # noqa: E402

J = casa.JUGADOR
ABUELA = casa.PSICOPATA  # the old woman is the first night's pursuer, under its id
PISO_SOTANO = -2.4

# What shows on screen hangs from the HUD's canvas: a canvas more is a layout pass more every frame.
CANVAS = casa.CANVAS
MOLDE_CEPO, PUNTO_CEPOS = 9001, 9002
# The beds: per bed its volume, hide and come-out buttons and camera; the discovery under the mother's.
CAMA_MADRE = dict(volumen=9010, esconder=9011, salir=9012, camara=9013)
CAMA_NINA = dict(volumen=9020, esconder=9021, salir=9022, camara=9023)
DESCUBIERTO = 9014
MESAS, BAJO_LA_MESA = 9030, 9031
RADIO_MANOS, RADIO_ON, RADIO_OFF, CANCION = 9040, 9041, 9042, 9043
SUSTO_PASILLO, SUSTO_PASILLO_FIGURA, SUSTO_SOTANO_SONIDO = 9050, 9051, 9052
MINA_EXPLOSION = 9060
FAROL_SITIO, FAROL_MANO, FAROL_BOTON = 9070, 9071, 9072
INDICADOR, MENSAJE, BAUL, BAUL_TAPA = 9080, 9081, 9082, 9083
CEPOS = 9100  # 9100.. the laid traps and their jaws

# The HUD's thumb controls, put away while the player lies under a bed (nothing there to walk or take).
CONTROLES = [casa.JOYSTICK, casa.LOOKPAD, casa.MANO, casa.CORRER, casa.SALTAR, casa.AGACHARSE, casa.DEJAR_CAER,
             casa.PUNTO]


def clips():
    """The jaws snapping shut, and the chest's lid swinging open and shut."""
    mandibulas = [("Mandibula 1", 80, 6), ("Mandibula 2", -80, -6)]
    escribir_json(ROOT / "assets/animation/clips/cepo_cerrar.json", {"length": 0.12, "curves": [
        {"path": p, "property": "localRotation", "keys": [{"time": 0, "value": [a, 0, 0]}, {"time": 0.12, "value": [b, 0, 0]}]}
        for p, a, b in mandibulas]})
    escribir_json(ROOT / "assets/animation/controllers/Cepo.json", {
        "parameters": [], "defaultState": "Cerrar",
        "states": [{"name": "Cerrar", "clip": "cepo_cerrar", "loop": False}], "transitions": []})
    tapa = lambda a, b: {"length": 0.5, "curves": [{"path": "", "property": "localRotation", "keys": [
        {"time": 0, "value": [a, 0, 0]}, {"time": 0.5, "value": [b, 0, 0]}]}]}
    escribir_json(ROOT / "assets/animation/controllers/BaulHogar.json", {
        "parameters": [{"name": "Open", "type": "bool", "default": False}, {"name": "Close", "type": "bool", "default": False}],
        "defaultState": "Cerrado",
        "states": [{"name": "Cerrado", "clip": {"length": 1, "curves": [{"path": "", "property": "localRotation",
                                                                        "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
                   {"name": "Abrir", "clip": tapa(0, 105), "loop": False},
                   {"name": "Cerrar", "clip": tapa(105, 0), "loop": False}],
        "transitions": [{"from": "Cerrado", "to": "Abrir", "conditions": [{"parameter": "Open", "mode": "If"}]},
                        {"from": "Cerrar", "to": "Abrir", "conditions": [{"parameter": "Open", "mode": "If"}]},
                        {"from": "Abrir", "to": "Cerrar", "conditions": [{"parameter": "Close", "mode": "If"}]}]})


# ---- the traps -------------------------------------------------------------------------------------

def cepo(name, pos, id, giro=0, active=None):
    """A bear trap on the floor: its plate, its two toothed jaws lying open (the animator, off until it bites,
    snaps them shut) and the low volume a foot sets off. Sprung, it lets go after 3 s and is gone 2 s later."""
    # Each jaw is a toothed hoop hinged along the trap's middle: lying open flat to one side, it stands up
    # to meet the other when the trap bites. Few pieces: every one is drawn on its own (the jaws move).
    jaws = []
    for i, a in enumerate([80, -80], 1):
        jaws.append(obj(f"Mandibula {i}", pos=[0, 0.03, 0], rot=[a, 0, 0], children=[
            adorno("Barra", [0, 0.2, 0], [0.52, 0.035, 0.035], "metal"),
            *[adorno(f"Diente {k + 1}", [x, 0.15, 0], [0.035, 0.09, 0.03], "metal") for k, x in enumerate((-0.16, 0, 0.16))]]))
    return obj(name, pos=list(pos), rot=[0, giro, 0], layer="Ignore Raycast", id=id, active=active, comps=[
        comp("BoxCollider", {"isTrigger": True, "center": [0, 0.25, 0], "size": [0.4, 0.3, 0.4]}),
        comp("Animator", {"runtimeAnimatorController": "Cepo"}, enabled=False),
        comp("BearTrapScript", {"bloodScreen": casa.SANGRE, "animator": id, "characterController": J,
                                "trapUnActivated": id}),
    ], children=[
        malla("oxido", [0.56, 0.02, 0.42], pos=[0, 0.01, 0], mesh="Cylinder", name="Plato"),
        *jaws,
    ])


def trampas():
    tendidos = [
        # In the corridor, between the hall and the living room's, the kitchen's and the stair's doors, against
        # its north side: a careful step along the south wall passes it.
        ("Cepo Pasillo", (-2.6, 0, 0.4), 0),
        # Just inside the kitchen's door, on the armed man's way in.
        ("Cepo Cocina", (1.0, 0, -1.9), 90),
        # At the foot of the basement's stair: the front door's key is down there.
        ("Cepo Sotano", (-13.0, PISO_SOTANO, 0.0), 0),
    ]
    laid = [cepo(n, p, CEPOS + 10 * i, giro=g) for i, (n, p, g) in enumerate(tendidos)]
    # The spawner's model lies far under the house, out of every way; fresh traps come where the corridor's
    # one was, once it is gone, a while into the night.
    molde = cepo("Cepo Nuevo", (0, -40, 0), MOLDE_CEPO)
    sembrador = obj("Sembrador de Cepos", comps=[comp("BearTrapSpawner", {
        "bearTrapPrefab": MOLDE_CEPO, "numberOfTraps": 2, "spawnInterval": 45, "spawnPoint": PUNTO_CEPOS})],
        children=[obj("Punto Cepos", pos=[-2.6, 0, 0.4], id=PUNTO_CEPOS)])
    mina = obj("Mina Cocina", pos=[2.0, 0, -2.5], layer="Ignore Raycast", comps=[
        comp("BoxCollider", {"isTrigger": True, "center": [0, 0.5, 0], "size": [0.8, 1.0, 0.8]}),
        comp("MineEffect", {"explodeObject": MINA_EXPLOSION})], children=[
        obj("Explosion", id=MINA_EXPLOSION, active=False, pos=[0, 0.4, 0], comps=[
            comp("Light", {"type": 2, "color": [1, 0.55, 0.2, 1], "intensity": 2.5, "range": 5}),
            comp("AudioSource", {"clip": "escopeta_disparo", "volume": 1, "spatialBlend": 1, "minDistance": 3,
                                 "maxDistance": 30, "playOnAwake": True}),
            comp("AutoDisableObject", {"disableDelay": 0.6})])])
    # Whatever falls through the house's floors out of the world is taken away there.
    limbo = obj("Bajo la Casa", pos=[0, -14, 0], layer="Ignore Raycast", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [80, 2, 80]}), comp("CantStandScript")])
    # Its look apart from its volume's behaviour, so it is drawn with the house.
    vista_mina = obj("Mina Cocina Vista", pos=[2.0, 0, -2.5], children=[
        malla("negro", [0.3, 0.04, 0.3], pos=[0, 0.02, 0], mesh="Cylinder", name="Cuerpo"),
        malla("rojo", [0.04, 0.03, 0.04], pos=[0, 0.05, 0], mesh="Sphere", name="Luz")])
    return [*laid, molde, sembrador, mina, vista_mina, limbo]


# ---- hiding ----------------------------------------------------------------------------------------

def boton(name, id, es, en, pos, comps=(), active=False, calls=None):
    fields = {"onClick": calls} if calls else {}
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect([0.5, 0], [0.5, 0], pos, [320, 64]),
        comp("Image", {"color": [0.08, 0.08, 0.1, 0.75], "raycastTarget": True}),
        comp("Button", fields)] + list(comps),
        children=[obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido(es, en, 24))])


def cama(nombre, ids, volumen_pos, volumen_size, camara_pos, camara_rot):
    """A bed to hide under: the volume beside it shows its hide button; the button (or E) swaps the player for
    the camera under the bed (and puts the thumb controls away), the come-out button (or E) swaps them back."""
    esconder = boton(f"Esconderse {nombre}", ids["esconder"], "Esconderse bajo la cama (E)", "Hide under the bed (E)",
                     [0, 250], comps=[comp("BedButtonHideOut", {"camInBed": ids["camara"], "bedButtonUnHide": ids["salir"],
                                                                "player": J, "bedButtonHide": ids["esconder"],
                                                                "tecla": "E"}),
                            comp("HideButtons", {"objectsToDisable": CONTROLES, "button": ids["esconder"]})])
    salir = boton(f"Salir {nombre}", ids["salir"], "Salir (E)", "Come out (E)", [0, 120],
                  comps=[comp("BedButtonFromBed", {"player": J, "camInBed": ids["camara"], "bedButtonUnHide": ids["salir"],
                                                   "tecla": "E"}),
                         comp("UnHideButtons", {"objectsToEnable": CONTROLES, "button": ids["salir"]})])
    for b in (esconder, salir):
        b["parent"] = CANVAS
    volumen = obj(f"Volumen {nombre}", pos=list(volumen_pos), layer="Ignore Raycast", id=ids["volumen"], comps=[
        comp("BoxCollider", {"isTrigger": True, "size": list(volumen_size)}),
        comp("BedButtons", {"uiObjects": [ids["esconder"]]})])
    # From under the frame: the floor and the room at a hand's height, the slats dark across the top.
    camara = obj(f"Camara {nombre}", pos=list(camara_pos), rot=list(camara_rot), id=ids["camara"], active=False, comps=[
        comp("Camera", {"fieldOfView": 75, "nearClipPlane": 0.03, "farClipPlane": 30, "backgroundColor": [0.02, 0.02, 0.03, 1]}),
        comp("AudioListener")], children=[
        malla("negro", [1.6, 0.04, 0.4], pos=[0, 0.14, 0.2], name="Tablas"),
        malla("madera", [0.06, 0.3, 0.06], pos=[-0.55, -0.02, 0.45], name="Pata 1"),
        malla("madera", [0.06, 0.3, 0.06], pos=[0.55, -0.02, 0.45], name="Pata 2")])
    return [volumen, camara, esconder, salir]


def escondites():
    # The mother's bed (x -7.9..-5.9, z -6.6..-5.2): the player stands on its open side, the camera looks
    # out from under that side into her room. The old woman's round passes there.
    madre = cama("Cama Madre", CAMA_MADRE, (-6.8, 1, -4.65), (2.0, 2, 1.1), (-6.7, 0.17, -5.35), (-6, 0, 0))
    # The girl's bed upstairs (x -2.45..-1.55, z -6.9..-5.3), seen out of from under its foot.
    nina = cama("Cama Nina", CAMA_NINA, (-2.0, 4, -4.75), (1.6, 2, 1.1), (-2.0, 3.15, -5.45), (-6, 0, 0))
    # The old woman close to the mother's bed finds whoever is under it; her strike withdraws both beds'
    # volumes until she walks again.
    descubierto = obj("Descubierto Bajo la Cama", id=DESCUBIERTO, active=False, comps=[
        comp("DescubiertoBajoLaCama", {"jugador": J, "camara": CAMA_MADRE["camara"], "botonSalir": CAMA_MADRE["salir"]})])
    vigia = obj("Vigia de las Camas", comps=[
        comp("HitUnderBed", {"vorla": ABUELA, "camBed": CAMA_MADRE["camara"], "onPlayerObject": DESCUBIERTO,
                             "animator": ABUELA}),
        comp("OffBedButton", {"animator": ABUELA, "bedTriggers": [CAMA_MADRE["volumen"], CAMA_NINA["volumen"]]})])
    # The tables: crouched beside the dining or the kitchen table the player is in under its edge, and the
    # screen darkens at its borders while they stay there.
    def bajo(name, pos, size):
        return obj(name, pos=list(pos), layer="Ignore Raycast", comps=[
            comp("BoxCollider", {"isTrigger": True, "size": list(size)}),
            comp("UnderTable", {"underTableObject": BAJO_LA_MESA})])
    mesas = obj("Bajo las Mesas", id=MESAS, active=False, children=[
        bajo("Bajo Mesa Comedor", (4.6, 0.6, 2.9), (2.8, 1.2, 2.0)),
        bajo("Bajo Mesa Cocina", (3.5, 0.6, -3.75), (2.4, 1.2, 1.9))])
    agachado = obj("Mesas al Agacharse", comps=[comp("EnableUnderTables", {
        "characterController": J, "undertables": MESAS, "crouchedHeight": 1.0, "standingHeight": 2.0})])
    sombra = obj("Sombra de la Mesa", layer="UI", id=BAJO_LA_MESA, active=False, comps=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        comp("Image", {"color": [0, 0, 0, 0.4], "raycastTarget": False})])
    sombra["parent"] = CANVAS
    return [*madre, *nina, descubierto, vigia, mesas, agachado, sombra]


# ---- the radio, the scares ------------------------------------------------------------------------

def radio():
    """The old radio on the television's stand: near it, a hand button plays its song and another stops it."""
    encender = boton("Radio Encender", RADIO_ON, "Encender la radio", "Play the radio", [0, 250], active=True,
                     comps=[comp("PlayDreamers", {"song": CANCION, "handOn": RADIO_ON, "handOff": RADIO_OFF})],
                     calls=[{"target": RADIO_ON, "operation": "OnRawImageClick"}])
    apagar = boton("Radio Apagar", RADIO_OFF, "Apagar la radio", "Stop the radio", [0, 250],
                   comps=[comp("UnplayDreamers", {"song": CANCION, "handOff": RADIO_OFF, "handOn": RADIO_ON})],
                   calls=[{"target": RADIO_OFF, "operation": "OnRawImageClick"}])
    manos = obj("Botones Radio", layer="UI", id=RADIO_MANOS, active=False, comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])],
                children=[encender, apagar])
    manos["parent"] = CANVAS
    aparato = obj("Radio", pos=[-1.33, 0.58, 1.45], children=[
        malla("madera", [0.22, 0.16, 0.14], name="Caja"),
        malla("tela", [0.1, 0.1, 0.01], pos=[-0.04, 0, -0.071], name="Parlante"),
        malla("amarillo", [0.03, 0.03, 0.02], pos=[0.07, 0.03, -0.075], mesh="Sphere", name="Perilla"),
        obj("Cancion Radio", id=CANCION, active=False, comps=[
            comp("AudioSource", {"clip": "musica_menu", "loop": True, "volume": 0.7, "spatialBlend": 1,
                                 "minDistance": 1.5, "maxDistance": 16, "playOnAwake": True}), comp("stopMusik"),
            # Its dial glows while it plays.
            comp("Light", {"type": 2, "color": [1, 0.75, 0.4, 1], "intensity": 0.6, "range": 1.5})])])
    cerca = obj("Cerca de la Radio", pos=[-1.6, 1, 2.3], layer="Ignore Raycast", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [1.8, 2, 1.6]}),
        comp("RadioHandScript", {"objectToActivate": RADIO_MANOS})])
    return [aparato, cerca, manos]


def sustos():
    # Stepping out of the hall into the corridor: the mother stands at the stair's foot, lit from below, and
    # screams; she is gone a moment later, and the volume with her (it scares once).
    figura = obj("Susto Pasillo Figura", pos=[1.0, 0, 0.1], rot=[0, 270, 0], id=SUSTO_PASILLO_FIGURA, active=False, comps=[
        comp("Animator", {"runtimeAnimatorController": "FamiliaQuieta"}),
        comp("AudioSource", {"clip": "psicopata_grito", "volume": 1, "spatialBlend": 1, "minDistance": 4,
                             "maxDistance": 30, "playOnAwake": True}),
        comp("AutoDisableObject", {"disableDelay": 1.4}),
        comp("ObjectDisabler", {"objectToDisable": SUSTO_PASILLO, "disableDelay": 0.05})],
        children=[{"name": "Modelo", "prefab": "CuerpoMadre"},
                  obj("Brillo", pos=[0, 0.4, 0.6], comps=[comp("Light", {"type": 2, "color": [0.8, 0.85, 1, 1],
                                                                        "intensity": 1.4, "range": 3.0})])])
    volumen = obj("Susto Pasillo", pos=[-5.5, 1, 0], layer="Ignore Raycast", id=SUSTO_PASILLO, comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [1.4, 2, 1.8]}),
        comp("HalloweenJumpscares", {"jumpscareObject": SUSTO_PASILLO_FIGURA})])
    # Halfway down the basement's stair something heavy falls below, in the dark.
    golpe = obj("Golpe en el Sotano", pos=[-15.5, PISO_SOTANO + 0.5, -2.5], id=SUSTO_SOTANO_SONIDO, active=False, comps=[
        comp("AudioSource", {"clip": "madera_rompiendose", "volume": 1, "spatialBlend": 1, "minDistance": 3,
                             "maxDistance": 25, "playOnAwake": True})])
    escalera = obj("Caida en el Sotano", pos=[-10.4, -0.6, 0], layer="Ignore Raycast", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [1.2, 2, 1.4]}),
        comp("FallScriptEnd", {"objectToActivate": SUSTO_SOTANO_SONIDO, "activationDuration": 5})])
    return [figura, volumen, golpe, escalera]


# ---- the lantern and the things used with E --------------------------------------------------------

def farol():
    """The hall's lantern on its bench (its flame glows; the light it gives is the carried one's alone, a lamp
    more weighed against everything drawn all night): near it a hand shows; a tap (or E) takes it, lit, into
    the hand and the bench is bare; again by the bench, it is put back."""
    sitio = obj("Farol en su Sitio", pos=[-7.42, 0.45, 2.0], id=FAROL_SITIO, children=[
        malla("metal", [0.14, 0.03, 0.14], pos=[0, 0.015, 0], mesh="Cylinder", name="Base"),
        malla("vidrio", [0.1, 0.16, 0.1], pos=[0, 0.12, 0], mesh="Cylinder", name="Vidrio"),
        malla("lampara", [0.05, 0.06, 0.05], pos=[0, 0.12, 0], mesh="Sphere", name="Llama"),
        malla("metal", [0.03, 0.08, 0.03], pos=[0, 0.25, 0], name="Asa")])
    mano = obj("Farol en la Mano", pos=[-0.28, -0.3, 0.55], id=FAROL_MANO, active=False, children=[
        malla("metal", [0.1, 0.02, 0.1], pos=[0, -0.08, 0], mesh="Cylinder", name="Base"),
        malla("vidrio", [0.08, 0.12, 0.08], mesh="Cylinder", name="Vidrio"),
        malla("lampara", [0.04, 0.05, 0.04], mesh="Sphere", name="Llama"),
        obj("Luz", pos=[0, 0.05, 0.1], comps=[comp("Light", {"type": 2, "color": [1, 0.7, 0.35, 1], "intensity": 1.1,
                                                               "range": 6})])])
    mano["parent"] = casa.CAMARA
    boton_mano = obj("Mano Farol", layer="UI", id=FAROL_BOTON, active=False, comps=[
        rect([0.5, 0], [0.5, 0], [0, 250], [96, 96]),
        comp("RawImage", {"texture": "icono_agarrar", "color": [1, 1, 1, 0.9], "raycastTarget": False})],
        children=[obj("Texto", layer="UI", comps=[rect([0.5, 0], [0.5, 0], [0, -22], [420, 34])] +
                      traducido("Tocá o E: el farol", "Tap or E: the lantern", 24))])
    boton_mano["parent"] = CANVAS
    toma = obj("Farol", comps=[comp("GBK2", {"handObject": FAROL_MANO, "inPlaceObject": FAROL_SITIO,
                                             "rawImage": FAROL_BOTON})])
    cerca = obj("Cerca del Farol", pos=[-6.9, 1, 2.0], layer="Ignore Raycast", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [1.6, 2, 1.8]}),
        comp("GetHandScript", {"objectToActivate": FAROL_BOTON})])
    return [sitio, mano, boton_mano, toma, cerca]


def usables():
    """The keyboard's things: what the view rests on within 2 m shows "E", and E uses it. A note by the front
    door; the key of the chest on the dining table, which takes it from the house and unlocks the chest in the
    hall; the chest, which opens and shuts, and the letter in it."""
    mirada = obj("Interaccion", comps=[comp("Interaction", {"indicator": INDICADOR, "messageText": MENSAJE})])
    mirada["parent"] = casa.CAMARA
    indicador = obj("Indicador E", layer="UI", id=INDICADOR, comps=[
        rect([0.5, 0.5], [0.5, 0.5], [0, -80], [300, 36])] + traducido("E: usar", "E: use", 26))
    indicador["components"][1]["enabled"] = False
    mensaje = obj("Mensaje", layer="UI", id=MENSAJE, comps=[
        rect([0.5, 0.5], [0.5, 0.5], [0, 150], [1000, 120]), texto("", 28, color=(1, 0.95, 0.85, 1))])
    for o in (indicador, mensaje):
        o["parent"] = CANVAS

    def usable(name, pos, size, material, tipo, id=None, extra=None, vista=None):
        f = {"type": tipo}
        f.update(extra or {})
        return obj(name, pos=list(pos), tag="Item", id=id, comps=[
            comp("BoxCollider", {"size": list(size)}), comp("Item", f)], children=[malla(material, vista or list(size))])

    nota = usable("Nota del Recibidor", (-4.3, 1.7, 5.89), (0.3, 0.4, 0.02), "papel", "Message", extra={
        "message": MENSAJE, "messageText": "\"She cannot see under the beds. But she looks under them.\""})
    # Its collider a little larger than the key, as the house's keys have, so the view finds it.
    llave = usable("Llave del Baul", (4.6, 0.8, 2.9), (0.25, 0.08, 0.2), "amarillo", "Key", extra={"obj": BAUL_TAPA},
                   vista=[0.12, 0.02, 0.05])
    carta = usable("Carta del Baul", (0, 0.06, 0.0), (0.3, 0.01, 0.2), "papel", "Message", extra={
        "message": MENSAJE, "messageText": "\"The basement key is on grandfather's bedside table. He sleeps lightly.\""})
    # Locked (a kind E leaves alone) until its key turns it into a box that opens.
    tapa = usable("Tapa del Baul", (0, 0.02, -0.25), (0.9, 0.05, 0.5), "madera", "patron", id=BAUL_TAPA)
    # The animator is the hinge's alone: the body, with nothing on it that moves, is drawn with the house.
    baul = obj("Baul", pos=[-7.4, 0, 5.3], rot=[0, 270, 0], id=BAUL, children=[
        caja("Fondo", [0, 0.02, 0], [0.9, 0.04, 0.5], "madera"),
        caja("Frente", [0, 0.2, -0.24], [0.9, 0.4, 0.02], "madera"),
        caja("Espalda", [0, 0.2, 0.24], [0.9, 0.4, 0.02], "madera"),
        caja("Lado 1", [-0.44, 0.2, 0], [0.02, 0.4, 0.5], "madera"),
        caja("Lado 2", [0.44, 0.2, 0], [0.02, 0.4, 0.5], "madera"),
        carta,
        obj("Bisagra", pos=[0, 0.4, 0.25], comps=[comp("Animator", {"runtimeAnimatorController": "BaulHogar"})],
            children=[tapa])])
    return [mirada, indicador, mensaje, nota, llave, baul]


def objetos():
    clips()
    return [*trampas(), *escondites(), *radio(), *sustos(), *farol(), *usables()]
