#pragma once
// What the display managers share: the two roles they give their viewers,
// and the copy of a trace's measurement values into another trace.

class CNormalWaveformViewer;
class IWaveform;

// The master keeps its own zoom and start point; a follower maps its trace
// onto the master's axis. Each asks for its columns again. A null viewer is
// skipped.
void MakeMasterViewer(CNormalWaveformViewer* master);
// Drops the viewer's own master role, then AttachToMaster.
void MakeFollowerViewer(CNormalWaveformViewer* viewer, CNormalWaveformViewer* master);
// Links the viewer to the master's axis; its master flag stays.
void AttachToMaster(CNormalWaveformViewer* viewer, CNormalWaveformViewer* master);

// Date and time, wavelength, acquisition range, pulse width, backscatter
// coefficient, group index, fibre type and sampling interval of the source.
void CopyTraceMeasurementValues(IWaveform& target, const IWaveform& source);
