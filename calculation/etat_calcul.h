#pragma once

// The calculation state. Every field is a 32-bit float, rounded when stored.
struct EtatCalcul {
    float F = 0.0F;           // frequency, MHz
    float Rl = 0.0F;          // load resistance, ohm
    float Xl = 0.0F;          // load reactance, ohm (+ inductive, - capacitive)
    float Rs = 0.0F;          // series resistance at the line's input, ohm
    float Xs = 0.0F;          // series reactance at the line's input, ohm
    float Rp = 0.0F;          // parallel resistance equivalent to Rs, Xs, ohm
    float Xp = 0.0F;          // parallel reactance equivalent to Rs, Xs, ohm
    float Rho = 0.0F;         // magnitude of the load's reflection coefficient
    float Ros = 0.0F;         // standing-wave ratio
    float Zc = 0.0F;          // characteristic impedance, ohm
    float K = 0.0F;           // velocity factor
    float L = 0.0F;           // length of the current row, m
    float Pas = 0.0F;         // step of the sweep, cm
    float Lmax = 0.0F;        // greatest length of the sweep, m
    float LcSerie = 0.0F;     // uH (+) or pF (-) equivalent to Xs
    float LcParallele = 0.0F; // uH (+) or pF (-) equivalent to Xp
    float R = 0.0F;           // working copy of Rl, ohm
    float NumIm = 0.0F;       // imaginary part of the numerator, ohm
    float DenRe = 0.0F;       // real part of the denominator, ohm
    float DenIm = 0.0F;       // imaginary part of the denominator, ohm
    float GammaRe = 0.0F;     // real part of the reflection coefficient
    float GammaIm = 0.0F;     // imaginary part of the reflection coefficient
    float Pi = 0.0F;          // the program's pi, 3.14159 as a float
};
