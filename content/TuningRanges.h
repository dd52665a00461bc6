#pragma once

/// Declares the ranges of the template fields whose size drives a loop or an allocation
/// (bomblets, storeys, pooled copies, merge batches), so that content/tuning.json cannot
/// ask for a number the game would never finish with. Every other number keeps the
/// overrides' general range.
void RegisterTuningRanges();
