#pragma once
// The factory-defaults container (CGramOfRom) as the per-area restores read it.
// Its owner announces it once built and withdraws it (null) before destroying
// it; until then the restores leave the values that come from it alone.

class CGram;

void SetRomContainer(CGram* rom);
// Null until announced.
CGram* GetRomContainer();
