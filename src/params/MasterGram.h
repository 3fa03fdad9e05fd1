#pragma once
// The synchronisation container (the master copy of every setting) as the
// menu task's readers reach it. Its owner announces it once built and
// withdraws it (null) before destroying it.

class CGram;

void SetMasterGram(CGram* master);
// Null until announced.
CGram* GetMasterGram();
