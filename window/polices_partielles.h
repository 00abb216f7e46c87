#pragma once

// Completes the faces that the program carries only in part. A page carries
// the part of each face that its window, reports and menus are written in,
// and fetches the whole faces, beside the page, once the window is on the
// screen: then every character a user types or pastes is drawn as before. A
// desktop has the whole of its own faces: nothing to do. Called once, after
// the carried fonts are in and before the window is built.
void CompleterPolicesPartielles();
