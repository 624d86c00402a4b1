// The voices the game's sounds and music are played on. Each adds one note into a wave,
// starting at sample `at`; every note starts and ends at zero, so no note clicks.
#pragma once

#include "Wave.h"

namespace soundgen {

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

/// Plucked string / marimba-like: bright attack, harmonics dying faster than the root.
/// `bright` 0..1 sets how many harmonics ring; `len` seconds.
void pluck(Wave& w, long at, double hz, double len, double amp, double bright = 0.6);

/// FM bell: metallic, long ring. `ratio` is the modulator's frequency over the carrier's.
void bell(Wave& w, long at, double hz, double len, double amp, double ratio = 3.5, double index = 2.5);

/// Soft pad: detuned voices, slow attack and release, `len` seconds including both.
void pad(Wave& w, long at, double hz, double len, double amp, double attack = 0.6);

/// Round bass note with a short attack.
void bass(Wave& w, long at, double hz, double len, double amp);

/// Square-ish lead with a little vibrato.
void lead(Wave& w, long at, double hz, double len, double amp);

/// Drums.
void kick(Wave& w, long at, double amp);
void hat(Wave& w, long at, double amp, Noise& noise, double len = 0.05);
void snare(Wave& w, long at, double amp, Noise& noise);

/// Echo by adding delayed, quieter copies (wrapping in a looping wave).
void echo(Wave& w, double delaySeconds, double feedback, int repeats);

/// Gentle one-pole low-pass over the whole wave (run twice around a looping wave, so the
/// filter state at the seam is the same as anywhere else).
void lowpass(Wave& w, double cutoffHz);

}  // namespace soundgen
