"""The ads layer of the run: the wrapper of the ads SDK, the moments it shows an interstitial at, the
house's own interstitials and the ghost-mode notice, all on one object the menu brings and the run keeps
across scene loads (so a later menu's copy removes itself).

`capa()` returns that object; tools/escenas/menu.py puts it in the menu. Not a program of its own.

Its canvas draws over every scene's: the notice's label, then the interstitial, a whole-screen panel
promoting one of the game's other ways to play (ghost mode, the extra locks, the hardest difficulty) that
stops every finger behind it and offers its close button after a few seconds.
"""
from ajustes import SANGRE, TENUE, TEXTO, boton, etiqueta
from bloques import comp, obj, rect

ANUNCIOS, LIENZO, AVISO, PANEL, CERRAR = 60, 61, 62, 63, 64
PROMOCIONES = [65, 66, 67]

# The SDK's names of the placements, as its configuration would list them.
PLACEMENTS = [("STARTUP", "Startup"), ("BACKTOMENU", "Back_To_Menu"), ("DAYOVER", "Day_Over"),
              ("GAMEOVER", "Game_Over"), ("GHOSTMODE", "Ghost_Mode")]

# (colour of the moon, its picture, title, text, closing line), each (Spanish, English).
PROMOS = [
    ([0.45, 0.6, 0.8, 1], "anillo", ("MODO FANTASMA", "GHOST MODE"),
     ("El perseguidor no puede atraparte: recorre la casa sin miedo y aprende dónde esconde sus herramientas.",
      "The pursuer cannot catch you: walk the house without fear and learn where it hides its tools."),
     ("Elige «Fantasma» en una noche nueva.", "Pick “Practice” in a new night.")),
    ([0.95, 0.7, 0.3, 1], "circulo", ("UN CANDADO MÁS", "ONE MORE LOCK"),
     ("Marca «Candados adicionales»: la puerta de salida tendrá un candado más, y su herramienta estará "
      "escondida en la casa.",
      "Tick “Extra locks”: the exit door holds one more lock, and its tool lies hidden in the house."),
     ("¿Cuántas horas aguantarás?", "How many hours will you last?")),
    ([0.75, 0.05, 0.04, 1], "circulo", ("EXTREMA", "EXTREME"),
     ("Un perseguidor más rápido que nunca, pisos que crujen y todos los candados en la puerta.",
      "A pursuer faster than ever, creaking floors and every lock on the door."),
     ("Elige «Extrema» si te atreves.", "Pick “Extreme” if you dare.")),
]


def imagen(name, anchor, pos, size, color, sprite=None, raycast=False, comps=(), children=(), id=None, active=None):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    return obj(name, layer="UI", id=id, active=active, comps=[rect(list(anchor), list(anchor), pos, size),
                                                               comp("Image", f)] + list(comps),
               children=list(children))


def promocion(k, color, sprite, titulo, texto, cierre):
    return obj(f"Promocion {titulo[1].title()}", layer="UI", id=PROMOCIONES[k], active=False,
               comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])], children=[
        imagen("Marco", (0.5, 0.5), [0, 0], [908, 508], [0.35, 0.04, 0.04, 1]),
        imagen("Fondo", (0.5, 0.5), [0, 0], [900, 500], [0.05, 0.025, 0.03, 1]),
        imagen("Luna", (0.5, 0.5), [-270, 40], [220, 220], color, sprite=sprite),
        imagen("Sombra", (0.5, 0.5), [-240, 52], [196, 196], [0.05, 0.025, 0.03, 1], sprite="circulo",
               active=sprite != "anillo" and k != 2),
        etiqueta("Titulo", titulo[0], titulo[1], [130, 150], [560, 70], font=52, color=SANGRE),
        etiqueta("Texto", texto[0], texto[1], [130, 30], [560, 150], font=26, color=TEXTO, es_font=24),
        etiqueta("Cierre", cierre[0], cierre[1], [130, -90], [560, 50], font=28, color=color),
        etiqueta("Juego", "LA NOCHE", "THE NIGHT", [0, -200], [600, 50], font=30, color=TENUE),
    ])


def interstitial():
    cerrar = boton("Cerrar Anuncio", "Cerrar ✕", "Close ✕", [-110, -50], [190, 56], anchor=(1, 1), id=CERRAR,
                   active=False, font=24, calls=[{"target": LIENZO, "operation": "Cerrar"}],
                   comps=[comp("BackButton")])
    # The panel stops every finger, and Escape too until its close shows (its own back button does nothing).
    return imagen("Anuncio", (0.5, 0.5), [0, 0], [0, 0], [0.01, 0.005, 0.008, 0.97], raycast=True, id=PANEL,
                  active=False, comps=[comp("Button"), comp("BackButton")], children=[
        etiqueta("Etiqueta Anuncio", "ANUNCIO", "AD", [70, -40], [120, 36], font=20, color=TENUE, anchor=(0, 1)),
        *[promocion(k, *p) for k, p in enumerate(PROMOS)],
        cerrar,
    ]) | {"components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                         comp("Image", {"color": [0.01, 0.005, 0.008, 0.97], "raycastTarget": True}),
                         comp("Button"), comp("BackButton")]}


def capa():
    aviso = obj("Aviso Fantasma", layer="UI", id=AVISO, active=False, comps=[
        rect([0.5, 0.5], [0.5, 0.5], [0, 230], [1100, 60]),
        comp("Text", {"text": "", "fontSize": 30, "alignment": "MiddleCenter", "raycastTarget": False,
                      "color": [0, 0, 0, 0]})])
    lienzo = obj("Lienzo Anuncios", layer="UI", id=LIENZO, comps=[
        comp("Canvas", {"sortingOrder": 100}),
        comp("AnunciosCaseros", {"panel": PANEL, "promociones": PROMOCIONES, "botonCerrar": CERRAR,
                                 "retrasoDeCarga": 2.0, "esperaDelCierre": 4.0})],
        children=[aviso, interstitial()])
    return obj("Anuncios", id=ANUNCIOS, comps=[
        comp("MediationManager", {"testMode": False, "anunciosCaseros": LIENZO}),
        comp("MomentosDeAnuncio", {"placements": [{"placement": p, "placementKey": k} for p, k in PLACEMENTS],
                                   "intervaloMinimo": 180.0, "retrasoFantasma": 5.0, "aviso": ANUNCIOS}),
        comp("AvisoGhostModeAd", {"texto": AVISO})], children=[lienzo])
