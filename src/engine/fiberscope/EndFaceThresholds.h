#pragma once
// The four sensitivity thresholds of the end-face analysis, one process-wide
// store (0.2 each at start-up, not kept across restarts) that the menu edits
// and every analysis reads at the start of its defect search. The four are
// set and read as one group under a lock, so a run never sees half an edit.
//
// T1 core pixels of single-mode fibre, T2 core pixels of multimode fibre,
// T3 cladding pixels, T4 contact-zone pixels and pixels beyond.

#include <cstdint>

inline constexpr double kEndFaceDefaultThreshold = 0.2;

void SetEndFaceThresholds(double t1, double t2, double t3, double t4);
void GetEndFaceThresholds(double& t1, double& t2, double& t3, double& t4);
