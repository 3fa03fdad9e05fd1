#pragma once
// Coefficients of the epsilon threshold f = c * A^e + o (A: averaging count),
// looked up by filter kind, wavelength, pulse width and attenuation.

#include <cstdint>

struct EpsilonCoefficients {
    double c;
    double e;
    double o;
};

// Kinds 1, 2, 4 and 5 have tables of their own; every other kind shares one.
// Each level is searched in order; a level's closing row is taken when no
// earlier row matched.
EpsilonCoefficients LookUpEpsilonCoefficients(int32_t kind, int32_t wavelengthNm, int32_t pulseNs,
                                              int32_t attenuationMilliDb);
