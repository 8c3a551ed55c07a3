"""Building blocks shared by the scene generators of tools/escenas: objects and components as the scene
files spell them, the check against the components the game registers, and the writer.

A generator describes its scene in full; before it is written every component type and field is checked
against the NOCHE_REGISTER lists in src/, and whatever is not registered yet is left out and named on
stderr. Running the generator again once a component lands wires it in.
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# ---- registry --------------------------------------------------------------------------------------


def registered_types(arbol):
    """{type: set(fields)} from every NOCHE_REGISTER(...) under arbol/src, with inherited fields."""
    own, parents = {}, {}
    for cpp in (arbol / "src").rglob("*.cpp"):
        text = cpp.read_text(encoding="utf-8")
        for m in re.finditer(r"NOCHE_REGISTER\(\s*(\w+)", text):
            depth, i = 1, m.end()
            while depth and i < len(text):
                depth += {"(": 1, ")": -1}.get(text[i], 0)
                i += 1
            body = text[m.end():i]
            # Fields, and the pursuer's pace fields registered through a helper of their own.
            own[m.group(1)] = set(re.findall(r'(?:Field|CampoDeRitmo)\(\s*"([^"]+)"', body))
            if "NOCHE_SELECTABLE_FIELDS" in body:  # the fields every widget shares, from one macro
                own[m.group(1)] |= {"interactable", "transition", "colors", "targetGraphic"}
            parents[m.group(1)] = re.findall(r"Inherit\(\s*(?:[\w:]*::)?(\w+)::StaticClassInfo", body)

    def fields(t, seen=()):
        out = set(own.get(t, ()))
        for p in parents.get(t, ()):
            if p not in seen:
                out |= fields(p, seen + (t,))
        return out

    return {t: fields(t) for t in own}


# ---- objects and components ------------------------------------------------------------------------

_next_id = [1000]


def new_id():
    _next_id[0] += 1
    return _next_id[0]


def obj(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=None, comps=(), children=(), id=None):
    o = {}
    if id is not None:
        o["id"] = id
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is False:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, fields=None, id=None, enabled=True):
    c = {"type": type_}
    if id is not None:
        c["id"] = id
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def malla(material, size=None, pos=None, rot=None, mesh="Cube", name="Vista"):
    """A render-only child: it stays on Default so navigation never reads it as floor."""
    return obj(name, pos=pos, rot=rot, scale=size, comps=[comp("MeshRenderer", {"mesh": mesh, "materials": [material]})])


def caja(name, pos, size, material, layer="Estatico", tag=None, rot=None, trigger=False, comps=(), children=(),
         id=None, active=None, visible=True):
    """A box with its collider and its look."""
    box = {"size": size}
    if trigger:
        box["isTrigger"] = True
    kids = ([malla(material, size)] if visible else []) + list(children)
    return obj(name, pos=pos, rot=rot, tag=tag, layer=layer, id=id, active=active,
               comps=[comp("BoxCollider", box)] + list(comps), children=kids)


def adorno(name, pos, size, material, rot=None, mesh="Cube"):
    return obj(name, pos=pos, rot=rot, comps=[comp("MeshRenderer", {"mesh": mesh, "materials": [material]})],
               scale=size)


def vista_modelo(modelo, pos=None, rot=None, materiales=None):
    """A render-only child drawing assets/models/<modelo>.glb, each of its materials the model's own
    ("modelos/<modelo>/<material>") unless `materiales` puts a house material in its place."""
    glb = (ROOT / "assets" / "models" / (modelo + ".glb")).read_bytes()
    largo = int.from_bytes(glb[12:16], "little")
    nombres = [m["name"] for m in json.loads(glb[20:20 + largo])["materials"]]
    mats = [(materiales or {}).get(n, f"modelos/{modelo}/{n}") for n in nombres]
    return obj("Vista", pos=pos, rot=rot, comps=[comp("MeshRenderer", {"mesh": f"modelos/{modelo}", "materials": mats})])


def cuerpo(kinematic=False, mass=1.0):
    f = {"mass": mass}
    if kinematic:
        f["isKinematic"] = True
    return comp("Rigidbody", f)


# ---- the interface ---------------------------------------------------------------------------------


def rect(amin, amax, pos, size, pivot=None):
    f = {"anchorMin": amin, "anchorMax": amax, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        f["pivot"] = pivot
    return comp("RectTransform", f)


def texto(t, size=20, color=(1, 1, 1, 1), align=4):
    return comp("Text", {"text": t, "fontSize": size, "alignment": align, "raycastTarget": False, "color": list(color)})


def traducido(es, en, size=32, size_en=None, color=(1, 1, 1, 1), align=4):
    """A label in both languages: the language manager picks the text and its size; English until it does."""
    return [comp("Text", {"text": en, "fontSize": size, "alignment": align, "raycastTarget": False, "color": list(color)}),
            comp("UI_Traducir", {"TextoEspañol": es, "tamaño_Esp": size, "TextoIngles": en,
                                 "tamaño_Ing": size_en or size})]


def rotulo(name, es, en, pos, size, font=32, anchor=(0.5, 0.5), color=(1, 1, 1, 1), id=None, active=None):
    """A translated label placed on its canvas."""
    return obj(name, layer="UI", id=id, active=active,
               comps=[rect(list(anchor), list(anchor), pos, size)] + traducido(es, en, font, color=color))


def boton_texto(name, es, en, pos, size, comps=(), font=30, id=None, anchor=(0.5, 0.5), active=None,
                color=(0.16, 0.16, 0.2, 0.92)):
    """A flat button with a translated caption; `comps` are what it does when pressed."""
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect(list(anchor), list(anchor), pos, size),
        comp("Image", {"color": list(color), "raycastTarget": True})] + list(comps),
        children=[obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido(es, en, font))])


def panel(name, color, id=None, active=None, children=(), comps=(), bloquea=False):
    """A full-screen panel; `bloquea` makes it catch the fingers meant for what lies under it."""
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("Image", {"color": list(color), "raycastTarget": bloquea})] +
        list(comps), children=list(children))


def manager_idioma():
    """The language manager: the first scene that holds it keeps it for the rest of the run."""
    return {"name": "ManagerIdioma", "prefab": "ManagerIdioma"}


def banco_de_sonidos():
    """The house's sound bank, so every scene plays the same clips for the same actions."""
    bank = json.loads((ROOT / "assets/scenes/Scene.json").read_text(encoding="utf-8"))
    for o in bank["objects"]:
        if o["name"] == "Sonidos":
            return o
    raise SystemExit("the house scene has no Sonidos to copy")


# ---- filtering and writing -------------------------------------------------------------------------


def filtrar(objects, registry):
    dropped = {}

    def note(what):
        dropped[what] = dropped.get(what, 0) + 1

    def walk(o):
        kept = []
        for c in o.get("components", []):
            if c["type"] not in registry:
                note(c["type"])
                continue
            for f in list(c.get("fields", {})):
                if f not in registry[c["type"]]:
                    note(f"{c['type']}.{f}")
                    del c["fields"][f]
            if "fields" in c and not c["fields"]:
                del c["fields"]
            kept.append(c)
        if "components" in o:
            o["components"] = kept
            if not kept:
                del o["components"]
        for k in o.get("children", []):
            walk(k)

    for o in objects:
        walk(o)
    return dropped


def write(path, objects):
    """One object per line at the top, nested ones indented: readable and diffable."""
    def dump(o, indent):
        pad = "  " * indent
        simple = {k: v for k, v in o.items() if k != "children"}
        head = json.dumps(simple, ensure_ascii=False)
        if not o.get("children"):
            return pad + head
        inner = ",\n".join(dump(k, indent + 2) for k in o["children"])
        return pad + head[:-1] + ', "children": [\n' + inner + "\n" + pad + "]}"

    text = '{\n  "objects": [\n' + ",\n".join(dump(o, 2) for o in objects) + "\n  ]\n}\n"
    json.loads(text)
    escribir_texto(path, text)


def escribir_texto(path, text):
    tmp = path.with_suffix(path.suffix + ".tmp")
    tmp.write_text(text, encoding="utf-8")
    tmp.replace(path)


def escribir_json(path, data):
    """An animation clip or controller, as readable JSON."""
    escribir_texto(path, json.dumps(data, ensure_ascii=False, indent=1) + "\n")


def escribir_escena(nombre, objects, arbol=ROOT):
    """Checks the scene against the registered components and writes assets/scenes/<nombre>.json."""
    dropped = filtrar(objects, registered_types(arbol))
    write(ROOT / "assets/scenes" / f"{nombre}.json", objects)
    if dropped:
        print(f"{nombre}: not registered yet, left out:", file=sys.stderr)
        for what, n in sorted(dropped.items()):
            print(f"  {what}" + (f" (x{n})" if n > 1 else ""), file=sys.stderr)


def argumentos(doc):
    """The generators' shared command line: --arbol, the source tree whose components the scene may use."""
    import argparse
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--arbol", type=Path, default=ROOT,
                        help="source tree whose registered components the scene may use (default: this one)")
    return parser.parse_args()
