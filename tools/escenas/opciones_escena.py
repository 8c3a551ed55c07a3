"""What the options of the menu change in a house: the nightmare switch ("NightMareOnOff") turns the
wallpaper of the house's walls into bloodied paper and soaks the figures' clothes, the skin switch
("SkinOnOff") gives every figure (the pursuer, the household's family) a grey, bruised skin, and practice (the difficulty list's
"Practice") takes the old woman and the girl out of the household night.

Used by tools/escenas/casa.py and hogar.py, each with one call on the finished list of objects; not a
program of its own. Ids 9600-9699.
"""
from bloques import comp, obj, rect

CANVAS_MODO, LEYENDA_MODO, PRACTICA = 9600, 9601, 9602

PARED, PARED_PESADILLA, PIEL_PESADILLA, TELA_PESADILLA = "pared", "pared_pesadilla", "piel_pesadilla", "tela_pesadilla"


def _recorrer(o):
    yield o
    for k in o.get("children", []):
        yield from _recorrer(k)


def _primer_material(o):
    for c in o.get("components", []):
        if c["type"] == "MeshRenderer":
            mats = c.get("fields", {}).get("materials", [])
            return mats[0] if mats else None
    return None


def pesadilla(objetos):
    """Every renderer dressed in the wallpaper swaps it for the nightmare's when the option is on. They
    share one copy of the material and the switcher leaves once done, so the walls still merge into the
    static batches as before."""
    n = 0
    for raiz in objetos:
        for o in _recorrer(raiz):
            if _primer_material(o) == PARED:
                o["components"].append(comp("changeTextureNightmare", {"normalTexture": PARED,
                                                                      "nightmareTexture": PARED_PESADILLA}))
                n += 1
    return n


def figuras(objetos):
    """Every figure (an object whose body is a Cuerpo* prefab) wears the other skin (its first material)
    when the skin option is on, and the nightmare soaks its clothes (the second) in blood; the switchers
    sit on the figure, since the body's prefab cannot take them. The bodies' materials have no picture
    of their own: the normal one is none."""
    for raiz in objetos:
        for o in _recorrer(raiz):
            if any(str(k.get("prefab", "")).startswith("Cuerpo") for k in o.get("children", [])):
                o["components"] += [
                    comp("changeTextureSkin", {"normalTexture": None, "skinTexture": PIEL_PESADILLA}),
                    comp("changeTextureNightmareSecond", {"normalTexture": None,
                                                          "nightmareTexture": TELA_PESADILLA})]


def leyenda(practica=None):
    """The night's mode in the top left corner ("Practice", "Normal"...), the caption practice reads;
    `practica`: (the pursuer to send away, the scripts to leave out) in a house that has a practice."""
    objetos = [obj("Modo", layer="UI", id=CANVAS_MODO, comps=[comp("Canvas", {"sortingOrder": 5})], children=[
        obj("Leyenda Modo", layer="UI", id=LEYENDA_MODO, comps=[
            rect([0, 1], [0, 1], [24, -56], [300, 28], pivot=[0, 1]),
            comp("Text", {"text": "", "fontSize": 18, "alignment": "MiddleLeft", "raycastTarget": False,
                          "color": [0.62, 0.58, 0.54, 0.7]}),
            comp("LeyendaDelModo")])])]
    if practica:
        psicopata, guiones = practica
        objetos.append(obj("Practica", id=PRACTICA, comps=[
            comp("Practice", {"psicopata": psicopata, "text": LEYENDA_MODO}),
            comp("PracticeMode", {"practiceScripts": guiones, "label": LEYENDA_MODO})]))
    return objetos


def en_la_casa(objetos, paredes=None, practica=None):
    """The options applied to a house's finished list of objects, which it returns, with the caption and
    practice added where the house has one (`practica`, as for `leyenda`). paredes: the names of the
    top-level groups whose wallpaper turns (all when None)."""
    pesadilla([o for o in objetos if paredes is None or o.get("name") in paredes])
    figuras(objetos)
    return objetos + (leyenda(practica) if practica else [])
