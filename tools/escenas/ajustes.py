"""The player's settings as interface widgets: look sensitivity, graphics quality with its warnings,
music, captions and the language buttons. The menu's options panel and the house's pause panel show the same
widgets: `widgets()` returns them, laid out top to bottom in a panel's local units.

Used by tools/escenas/menu.py (and the house's pause panel); not a program of its own.
"""
from bloques import comp, obj, rect

# Colours of the interface: dried blood on near black, bone-white text.
TEXTO = [0.88, 0.84, 0.78, 1]
TENUE = [0.62, 0.58, 0.54, 1]
SANGRE = [0.72, 0.06, 0.05, 1]
BOTON = [0.16, 0.05, 0.05, 0.95]
CAJA = [0.09, 0.06, 0.06, 1]
AVISO = [0.95, 0.7, 0.3, 1]

ALIGN = {"izquierda": "MiddleLeft", "centro": "MiddleCenter", "derecha": "MiddleRight"}


def etiqueta(name, es, en, pos, size, font=24, color=TEXTO, align="centro", anchor=(0.5, 0.5), id=None,
             active=None, es_font=None):
    """A label in both languages; Spanish runs longer, so it may take a smaller size."""
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect(list(anchor), list(anchor), pos, size),
        comp("Text", {"text": en, "fontSize": font, "alignment": ALIGN[align], "raycastTarget": False,
                      "color": color}),
        comp("UI_Traducir", {"TextoEspañol": es, "tamaño_Esp": es_font or font, "TextoIngles": en,
                             "tamaño_Ing": font})])


def relleno(name="Texto", es="", en="", font=24, color=TEXTO, align="centro", es_font=None):
    """A label filling its parent (the text of a button)."""
    o = etiqueta(name, es, en, [0, 0], [0, 0], font, color, align, es_font=es_font)
    o["components"][0] = rect([0, 0], [1, 1], [0, 0], [-16, 0])
    return o


def boton(name, es, en, pos, size, calls=(), comps=(), font=26, id=None, anchor=(0.5, 0.5), color=BOTON,
          texto=TEXTO, active=None, children=(), es_font=None):
    """A button the pointer (and the keyboard's focus) can press; `calls` go to its onClick."""
    fields = {"colors": {"normalColor": [1, 1, 1, 1], "highlightedColor": [1.25, 1.1, 1.1, 1],
                         "pressedColor": [0.7, 0.6, 0.6, 1], "selectedColor": [1.3, 1.1, 1.1, 1],
                         "disabledColor": [0.5, 0.5, 0.5, 0.6]}}
    if calls:
        fields["onClick"] = list(calls)
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect(list(anchor), list(anchor), pos, size),
        comp("Image", {"color": color, "raycastTarget": True}),
        comp("Button", fields)] + list(comps),
        children=[relleno(es=es, en=en, font=font, color=texto, es_font=es_font)] + list(children))


def llamada(target, operation, argument=None):
    c = {"target": target, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def lista(name, id, caption_id, pos, size, es, en, value, calls=(), comps=(), font=24):
    """A translated drop-down list; it opens over everything as a sheet of old paper, dark words on it."""
    return obj(name, layer="UI", id=id, comps=[
        rect([0.5, 0.5], [0.5, 0.5], pos, size),
        comp("Image", {"color": CAJA, "raycastTarget": True}),
        comp("Dropdown", {"options": list(en), "value": value, "captionText": caption_id, "itemHeight": 40,
                          "listColor": [0.78, 0.74, 0.68, 1], "itemTextColor": [0.16, 0.03, 0.03, 1],
                          "onValueChanged": list(calls)}),
        comp("UI_TraducirOpciones", {"opcionesEspañol": list(es), "opcionesIngles": list(en)})] + list(comps),
        children=[
            obj("Leyenda", layer="UI", id=caption_id, comps=[
                rect([0, 0], [1, 1], [0, 0], [-24, 0]),
                comp("Text", {"text": en[value], "fontSize": font, "alignment": "MiddleLeft",
                              "raycastTarget": False, "color": TEXTO})]),
            obj("Flecha", layer="UI", comps=[rect([1, 0.5], [1, 0.5], [-22, 0], [28, 28]),
                                            comp("Text", {"text": "▼", "fontSize": 18, "alignment": "MiddleCenter",
                                                          "raycastTarget": False, "color": SANGRE})])])


def casilla(name, id, mark_id, pos, on, calls=(), comps=()):
    """A toggle: a dark box with a red mark while on."""
    fields = {"isOn": on, "graphic": mark_id}
    if calls:
        fields["onValueChanged"] = list(calls)
    return obj(name, layer="UI", id=id, comps=[
        rect([0.5, 0.5], [0.5, 0.5], pos, [44, 44]),
        comp("Image", {"color": [0.3, 0.22, 0.2, 1], "raycastTarget": True}),
        comp("Toggle", fields)] + list(comps), children=[
        obj("Fondo", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [-6, -6]),
                                        comp("Image", {"color": CAJA, "raycastTarget": False})]),
        obj("Marca", layer="UI", id=mark_id, comps=[rect([0.5, 0.5], [0.5, 0.5], [0, 0], [26, 26]),
                                                   comp("Image", {"color": SANGRE, "raycastTarget": False})])])


def widgets(id0, musica, clicks, x_etiqueta=-300, x_control=110, arriba=150, paso=78):
    """The settings rows of a panel, top row at `arriba`.

    id0: the first of 40 ids the widgets may take; musica: id of the object whose audio source plays the
    scene's music; clicks: id of the menu controller whose audio source plays the language buttons' click
    (None where the scene has no menu controller: the buttons then switch silently).
    """
    i = iter(range(id0, id0 + 40))
    sens, calidad, leyenda_calidad, alto, medio, musica_t, marca = (next(i) for _ in range(7))
    ingles, espanol = next(i), next(i)
    relleno_s, manija = next(i), next(i)
    on_en, off_en, on_es, off_es = (next(i) for _ in range(4))
    subtitulos_t, marca_s = next(i), next(i)
    y = [arriba - paso * k for k in range(5)]
    izquierda = dict(align="izquierda", size=[300, 44])

    def nombre(n, es, en, fila):
        return etiqueta(n, es, en, [x_etiqueta + 20, y[fila]], izquierda["size"], font=24, align="izquierda")

    # A thumb-high strip takes the finger; the thin track inside it is what shows.
    sensibilidad = obj("Sensibilidad", layer="UI", id=sens, comps=[
        rect([0.5, 0.5], [0.5, 0.5], [x_control, y[0]], [360, 48]),
        comp("Image", {"color": [0, 0, 0, 0], "raycastTarget": True}),
        comp("Slider", {"minValue": 1, "maxValue": 10, "value": 4.5, "fillRect": relleno_s, "handleRect": manija,
                        "targetGraphic": manija, "onValueChanged": [llamada(sens, "AsignarValor")]}),
        comp("Sensibilidad")], children=[
        obj("Pista", layer="UI", comps=[rect([0, 0.5], [1, 0.5], [0, 0], [0, 16]),
                                        comp("Image", {"color": [0.22, 0.16, 0.15, 1], "raycastTarget": False})],
            children=[
                obj("Relleno", layer="UI", id=relleno_s, comps=[
                    rect([0, 0], [0.5, 1], [0, 0], [0, 0]), comp("Image", {"color": SANGRE, "raycastTarget": False})]),
                obj("Manija", layer="UI", id=manija, comps=[
                    rect([0.5, 0], [0.5, 1], [0, 0], [26, 22]),
                    comp("Image", {"color": TEXTO, "raycastTarget": False, "sprite": "circulo"})])])])

    niveles_en, niveles_es = ["Low", "Medium", "High"], ["Baja", "Media", "Alta"]
    lista_calidad = lista("Calidad", calidad, leyenda_calidad, [x_control, y[1]], [360, 46], niveles_es, niveles_en, 1,
                          calls=[llamada(calidad, "SetQuality")],
                          comps=[comp("graphicsSettings", {"dropdownOptions": calidad, "varningTextHigh": alto,
                                                           "varningTextMedium": medio})])
    avisos = [
        etiqueta("Aviso Calidad Media", "Calidad media: en teléfonos viejos puede ir lenta.",
                 "Medium quality: older phones may run it slowly.", [x_control - 180, y[1] - 38], [560, 26],
                 font=17, color=AVISO, align="izquierda", id=medio, active=False),
        etiqueta("Aviso Calidad Alta", "Calidad alta: pide un teléfono potente y lo calienta.",
                 "High quality: needs a powerful phone and warms it up.", [x_control - 180, y[1] - 38], [560, 26],
                 font=17, color=AVISO, align="izquierda", id=alto, active=False)]
    # Left-aligned under the list: move the warnings' pivot to their left edge.
    for a in avisos:
        a["components"][0]["fields"]["pivot"] = [0, 0.5]
        a["components"][0]["fields"]["anchoredPosition"] = [x_control - 180, y[1] - 40]

    musica_toggle = casilla("Musica", musica_t, marca, [x_control - 158, y[2]], True,
                            comps=[comp("ClickOnOffMusic", {"musicHolder": musica})])
    # Captions share the music's row: off until the player turns them on.
    subtitulos = [
        etiqueta("Nombre Subtitulos", "Subtítulos", "Captions", [x_control + 70, y[2]], [200, 44], font=24,
                 align="izquierda"),
        casilla("Subtitulos", subtitulos_t, marca_s, [x_control + 190, y[2]], False, comps=[comp("BotonSubtitulos")])]

    def idioma(name, id, otro, valor, texto, on, off, x):
        return obj(name, layer="UI", id=id, comps=[
            rect([0.5, 0.5], [0.5, 0.5], [x, y[3]], [170, 50]),
            comp("Image", {"color": BOTON, "raycastTarget": True}),
            comp("Button"),
            comp("BotonIdioma", dict({"idioma": valor, "checkOn": on, "checkOff": off, "botonContrario": otro},
                                     **({"estadoMenu": clicks} if clicks is not None else {})))], children=[
            obj("Marcado", layer="UI", id=on, comps=[rect([0, 0], [1, 0], [0, 3], [-20, 4]),
                                                     comp("Image", {"color": SANGRE, "raycastTarget": False})]),
            obj("Sin Marcar", layer="UI", id=off, active=False, comps=[
                rect([0, 0], [1, 0], [0, 3], [-20, 2]), comp("Image", {"color": [0.3, 0.25, 0.22, 1],
                                                                     "raycastTarget": False})]),
            obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                            comp("Text", {"text": texto, "fontSize": 24, "alignment": "MiddleCenter",
                                                          "raycastTarget": False, "color": TEXTO})])])

    return [
        nombre("Nombre Sensibilidad", "Sensibilidad", "Sensitivity", 0), sensibilidad,
        nombre("Nombre Calidad", "Gráficos", "Graphics", 1), lista_calidad, *avisos,
        nombre("Nombre Musica", "Música", "Music", 2), musica_toggle,
        *subtitulos,
        nombre("Nombre Idioma", "Idioma", "Language", 3),
        idioma("Ingles", ingles, espanol, "Ingles", "English", on_en, off_en, x_control - 88),
        idioma("Español", espanol, ingles, "Español", "Español", on_es, off_es, x_control + 92),
    ]


def deslizador(name, id, relleno_id, manija_id, pos, size, minimo, maximo, valor, calls):
    """A slider on a finger-high strip, as the sensitivity's: the thin track inside is what shows."""
    return obj(name, layer="UI", id=id, comps=[
        rect([0.5, 0.5], [0.5, 0.5], pos, size),
        comp("Image", {"color": [0, 0, 0, 0], "raycastTarget": True}),
        comp("Slider", {"minValue": minimo, "maxValue": maximo, "value": valor, "fillRect": relleno_id,
                        "handleRect": manija_id, "targetGraphic": manija_id, "onValueChanged": list(calls)})],
        children=[
            obj("Pista", layer="UI", comps=[rect([0, 0.5], [1, 0.5], [0, 0], [0, 16]),
                                            comp("Image", {"color": [0.22, 0.16, 0.15, 1], "raycastTarget": False})],
                children=[
                    obj("Relleno", layer="UI", id=relleno_id, comps=[
                        rect([0, 0], [0.5, 1], [0, 0], [0, 0]),
                        comp("Image", {"color": SANGRE, "raycastTarget": False})]),
                    obj("Manija", layer="UI", id=manija_id, comps=[
                        rect([0.5, 0], [0.5, 1], [0, 0], [26, 22]),
                        comp("Image", {"color": TEXTO, "raycastTarget": False, "sprite": "circulo"})])])])


def cinta(id0, vhs, y, x_etiqueta=-300, x_control=110, ruido=0.15, temblor=0.002):
    """The row of the camera's tape look: its noise and how much the picture trembles, each slider handing
    its value to the VHS pass on `vhs` (the camera object) through a VHSCanvasControl.

    id0: the first of 8 ids the row may take; ruido, temblor: the pass's own starting values, so the
    sliders start where the picture is.
    """
    i = iter(range(id0, id0 + 8))
    control, s_ruido, r_ruido, m_ruido, s_temblor, r_temblor, m_temblor = (next(i) for _ in range(7))
    fila = obj("Cinta", layer="UI", id=control, comps=[
        rect([0.5, 0.5], [0.5, 0.5], [x_control, y], [360, 48]), comp("VHSCanvasControl", {"_vhs": vhs})],
        children=[
            deslizador("Ruido", s_ruido, r_ruido, m_ruido, [-95, 0], [170, 48], 0, 1, ruido,
                       [llamada(control, "NoiseTexture")]),
            deslizador("Temblor", s_temblor, r_temblor, m_temblor, [95, 0], [170, 48], 0, 0.02, temblor,
                       [llamada(control, "VerticalOffset")])])
    return [etiqueta("Nombre Cinta", "Cinta: ruido, temblor", "Tape: noise, tremble", [x_etiqueta + 20, y],
                     [300, 44], font=24, align="izquierda"), fila]
