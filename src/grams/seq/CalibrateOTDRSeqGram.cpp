/*
 * Intercepts calibration accesses and answers them by starting a sequence rather than touching the
 * tables. Dispatch catches one function before the normal routing; the entry accessors then sort
 * the remaining table accesses by offset, passing those outside the light-source tables to the
 * Valid gram.
 */
#include "grams/seq/CalibrateOTDRSeqGram.h"

#include "measure/OtdrCalibrationBlock.h"
#include "params/GramDispatchRows.h"
#include "params/areas/CalibrateOTDRFunction.h"

#include <cstddef>

namespace {

// The tables left to the acquisition task, by the offset that names them.
bool CalibrateSeqIsLightSourceTable(uint16_t word)
{
    // Compares with the byte offset where each table starts. An offset inside a table does not
    // match; the position has to come in index.
    return word == offsetof(OtdrCalibrationBlock, laserCw) || word == offsetof(OtdrCalibrationBlock, laserTempCwA) ||
           word == offsetof(OtdrCalibrationBlock, laserTempCwB) || word == offsetof(OtdrCalibrationBlock, olsRange);
}

} // namespace

int32_t CCalibrateOTDRSeqGram::Dispatch(GramFunctionRequest* request)
{
    // Only a set or run is caught here. A read of the same function goes on to the Valid dispatch.
    if (request->Function16() == CalibrateOTDRFunction::LaserContinuousWaveByIndex && gram_rows::IsSetOrRun(*request)) {
        return SwitchTo(0, kRequestNoSequence, kAllSequenceTables);
    }
    return CCalibrateOTDRValidGram::Dispatch(request);
}

int32_t CCalibrateOTDRSeqGram::GetCalibrationEntry(uint16_t word, uint16_t index)
{
    // For a light-source table the value returned is the answer of the sequence start, not a
    // calibration entry.
    return CalibrateSeqIsLightSourceTable(word) ? StartCalibration()
                                                : CCalibrateOTDRValidGram::GetCalibrationEntry(word, index);
}

int32_t CCalibrateOTDRSeqGram::SetCalibrationEntry(uint16_t word, int32_t value, uint16_t index)
{
    return CalibrateSeqIsLightSourceTable(word) ? StartCalibration()
                                                : CCalibrateOTDRValidGram::SetCalibrationEntry(word, value, index);
}

int32_t CCalibrateOTDRSeqGram::SetOpmZeroDaAt(int32_t, uint16_t) { return StartCalibration(); }
int32_t CCalibrateOTDRSeqGram::SetOpmZeroAdAt(int32_t, uint16_t) { return StartCalibration(); }

int32_t CCalibrateOTDRSeqGram::RunCalibrationStep1() { return StartCalibration(); }
int32_t CCalibrateOTDRSeqGram::RunCalibrationStep2() { return StartCalibration(); }
int32_t CCalibrateOTDRSeqGram::RunCalibrationStep3() { return StartCalibration(); }
int32_t CCalibrateOTDRSeqGram::RunCalibrationStep4() { return StartCalibration(); }
