#pragma once

// The sweep of damaged saves: a level's own state file, damaged in ways a
// save never is (a number that is no number or beyond any limit, an element
// gone, renamed or twice, a value inside an element of its own or beside
// one, a record's name or class changed, the file cut short, text that is no
// UTF-8, no records, a version this game does not write, none or two), each
// variant restored into the freshly loaded level, which then plays a few
// frames. No variant may crash
// or hang the player or make it say something every frame, and a variant
// that changed a restored value must have been said (at least one line of
// the save manager's), as must every misplaced value and every version but
// the one written, whatever they change. The variants follow from the seed.
//
//   ORDEL_SAVE_SWEEP_SEED=N      another seed, to look further than CI does
//   ORDEL_SAVE_SWEEP_VARIANTS=N  variants per level

#include <cstdint>
#include <string>

namespace SaveSweep
{
// Sweeps the level of the running game test world (GameTestWorld) with
// `variants` damaged copies of its state file; failures are the test's.
void SweepLevel(const std::string& level, uint32_t seed, int variants);
} // namespace SaveSweep
