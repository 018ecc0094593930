#pragma once
// The program's three sounds, synthesised so that no audio file has to be kept in the tree.
// Each function returns a complete RIFF WAVE file of the program's fixed layout and size.

#include "byte_writer.h"

namespace resgen {

inline constexpr unsigned kSoundRate = 22050;

// Acknowledges an edit or a choice: 16-bit mono, 4324 samples, 8692 bytes.
Bytes clickSound();
// "Calculation done": 8-bit mono, 6603 samples, pad byte, LIST of 62 bytes; 6718 bytes.
Bytes doneSound();
// The spare sound that nothing plays: 16-bit mono, 3669 samples, LIST of 24 bytes; 7414 bytes.
Bytes spareSound();

// The sound resource WAVE0 … WAVE7 by its index: one sound acknowledges every edit and choice;
// only "done" (1) and the spare one (6) differ. Nothing for another index.
Bytes soundResource(int index);

}  // namespace resgen
