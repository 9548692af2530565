"""The one palette and the shared geometry of Tavoro's art: warm pastels, cocoa ink."""

CREAM = "#fff7e8"
CREAM_LIGHT = "#fffdf7"
CREAM_DARK = "#f6e3c4"
TILE_SIDE = "#e9c89a"
COCOA = "#7a4a2e"        # outlines and dark text
COCOA_SOFT = "#a8754f"
SHADOW = (110, 62, 30)   # warm drop shadows

PEACH = ("#ffb48a", "#ff8a65", "#e0643f")    # (light, base, dark) button families
MINT = ("#9be7b9", "#5ccf8f", "#36a86a")
SKY = ("#a6dcff", "#6fbef2", "#3f93cc")
LEMON = ("#ffe9a0", "#ffd25e", "#e5a92e")
LILAC = ("#d9c8ff", "#b39cf0", "#8a6fd0")
ROSE = ("#ffc4d3", "#ff92ad", "#e06589")
STONE = ("#e6e0d8", "#c9c0b5", "#a0968a")

GOLD = ("#fff2a8", "#ffcf40", "#e39a12")
ICE = ("#e8f8ff", "#9ddcf7", "#4aa9d8")

# Tile picture geometry (pixels of a 128 x 128 picture shown on a 100 x 100 tile).
TILE = 128
TILE_FACE = (6, 4, 122, 114)      # the cream face of tile_bg
TILE_CENTRE = (64, 59)            # where album pictures centre their animal
TILE_ART_BOX = 90                 # the animal fits in a square this big
