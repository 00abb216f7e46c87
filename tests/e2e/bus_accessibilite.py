# What the AT-SPI clients share: the program on the accessibility bus, and
# the objects below one.
import pyatspi

def programme():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "impedances-ligne":
            return application
    return None

def enfants(objet):
    return [objet.getChildAtIndex(i) for i in range(objet.childCount)]

def descendants(objet):
    for enfant in enfants(objet):
        yield enfant
        yield from descendants(enfant)
