/*
 * Passes the measurement values of the record's trace through to the settings of the project's
 * fibre traces, keeping no copy here. A setter picks a scope and a settings function and lets the
 * link walk the traces; a getter asks the link for the first selected trace and supplies a
 * fallback. Wavelength, backscatter and group index also touch the project's wavelength records,
 * so these setters have a second step that runs only after the whole write has succeeded.
 */
#include "trace/multicore/MulticoreWaveform.h"

namespace {

using MulticoreWaveformScope = CMulticoreRecordLink::Scope;
using MulticoreWaveformAcq = CMulticoreFiberAcquisitionParameter;
using MulticoreWaveformAna = CMulticoreFiberAnalysisParameter;

} // namespace

bool CMulticoreWaveform::SetWavelength(int32_t nm)
{
    if (!link_.WriteAcquisition(MulticoreWaveformScope::AllFibers, &MulticoreWaveformAcq::SetWavelength, nm)) {
        return false;
    }
    // The project needs no null check, because the write answers true only when there is one. The
    // step comes last so that it works on traces that already hold the new wavelength.
    link_.GetProject()->ApplyWavelengthSettings();
    return true;
}

int32_t CMulticoreWaveform::GetWavelength() const
{
    return link_.ReadAcquisition(&MulticoreWaveformAcq::GetWavelength, 1);
}

bool CMulticoreWaveform::SetAcquisitionRange(int32_t range)
{
    // Wide scope: with the project's differ flag at 1 only the viewer's fibre selection gets the
    // range, otherwise all fibres do.
    return link_.WriteAcquisition(MulticoreWaveformScope::Wide, &MulticoreWaveformAcq::SetAcquisitionRange, range);
}

int32_t CMulticoreWaveform::GetAcquisitionRange() const
{
    return link_.ReadAcquisition(&MulticoreWaveformAcq::GetAcquisitionRange, 1);
}

bool CMulticoreWaveform::SetPulseWidth(int32_t ns)
{
    return link_.WriteAcquisition(MulticoreWaveformScope::Wide, &MulticoreWaveformAcq::SetPulseWidth, ns);
}

int32_t CMulticoreWaveform::GetPulseWidth() const
{
    return link_.ReadAcquisition(&MulticoreWaveformAcq::GetPulseWidth, 1);
}

bool CMulticoreWaveform::SetBackscatterCoefficient(int32_t milliDb)
{
    if (!link_.WriteAnalysis(MulticoreWaveformScope::Wide, &MulticoreWaveformAna::SetBackscatterCoefficient,
                             milliDb)) {
        return false;
    }
    // The opposite direction to SetWavelength: here the traces are changed first and the project's
    // records are collected from them.
    link_.GetProject()->CollectWavelengthSettings();
    return true;
}

int32_t CMulticoreWaveform::GetBackscatterCoefficient() const
{
    return link_.ReadAnalysis(&MulticoreWaveformAna::GetBackscatterCoefficient, kNoTraceBackscatter);
}

bool CMulticoreWaveform::SetGroupIndex(int32_t index)
{
    if (!link_.WriteAnalysis(MulticoreWaveformScope::Wide, &MulticoreWaveformAna::SetGroupIndex, index)) {
        return false;
    }
    link_.GetProject()->CollectWavelengthSettings();
    return true;
}

int32_t CMulticoreWaveform::GetGroupIndex() const
{
    return link_.ReadAnalysis(&MulticoreWaveformAna::GetGroupIndex, kNoTraceGroupIndex);
}

bool CMulticoreWaveform::SetFiberType(int32_t code)
{
    // Viewer scope, so a single selected fibre is changed alone even while the project's settings
    // do not differ.
    return link_.WriteAcquisition(MulticoreWaveformScope::Viewer, &MulticoreWaveformAcq::SetFiberType, code);
}

int32_t CMulticoreWaveform::GetFiberType() const
{
    return link_.ReadAcquisition(&MulticoreWaveformAcq::GetFiberType, 0);
}

bool CMulticoreWaveform::SetDataPointCount(int32_t count)
{
    return link_.WriteAcquisition(MulticoreWaveformScope::Wide, &MulticoreWaveformAcq::SetDataPointCount, count);
}

int32_t CMulticoreWaveform::GetDataPointCount() const
{
    return link_.ReadAcquisition(&MulticoreWaveformAcq::GetDataPointCount, kNoTracePointCount);
}

bool CMulticoreWaveform::SetAcquisitionOffset(int32_t offset)
{
    // Like the fibre type, the offset stays within the viewer's selection, whereas point count and
    // sampling interval go wide.
    return link_.WriteAcquisition(MulticoreWaveformScope::Viewer, &MulticoreWaveformAcq::SetAcquisitionOffset,
                                  offset);
}

int32_t CMulticoreWaveform::GetAcquisitionOffset() const
{
    return link_.ReadAcquisition(&MulticoreWaveformAcq::GetAcquisitionOffset, 0);
}

bool CMulticoreWaveform::SetSamplingInterval(int32_t interval)
{
    return link_.WriteAcquisition(MulticoreWaveformScope::Wide, &MulticoreWaveformAcq::SetSamplingInterval,
                                  interval);
}

int32_t CMulticoreWaveform::GetSamplingInterval() const
{
    // The fallback is 1, not 0, when there is no first trace.
    return link_.ReadAcquisition(&MulticoreWaveformAcq::GetSamplingInterval, 1);
}
