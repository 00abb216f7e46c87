"""How the page's fonts are cut down to some of their characters: every
layout rule, name and glyph name kept, and the glyphs kept as they are
(outlines, advances, kerning, the face's bounding box and date), without
their hinting instructions, which Qt's FreeType engine in a page never runs
(it draws unhinted there)."""
from fontTools import subset


def decouper(police, caracteres):
    """Keeps in police (a TTFont) the characters given and what draws them."""
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.glyph_names = True
    options.notdef_outline = True
    options.recalc_bounds = False
    options.recalc_timestamp = False
    decoupe = subset.Subsetter(options)
    decoupe.populate(unicodes=caracteres)
    decoupe.subset(police)
