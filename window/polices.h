#pragma once

#include <QFont>
#include <QLabel>

#include <vector>

// Makes the fonts that the program carries in its resources (a build for a
// platform without the desktop's fonts puts them there) available to it.
void AjouterPolicesEmbarquees();

// "Courier New" at the given size, or the first fixed-pitch face that stands
// in for it: the results table lines up only in a fixed-pitch font.
[[nodiscard]] QFont PoliceFixe(double points);

// The boxes were laid out for a sans-serif face of Arial's metrics: Liberation
// Sans where it is installed (the project installs it), else the desktop's.
[[nodiscard]] QFont PoliceInterfaceDeBase(const QFont& bureau);

// The user-interface font at the largest size, 9 points at most, at which
// every label's caption fits its box, each word on a line of its own if need be.
[[nodiscard]] QFont PoliceInterface(const QFont& base, const std::vector<const QLabel*>& etiquettes);
