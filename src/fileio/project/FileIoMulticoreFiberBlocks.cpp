// The seventeen block readers and writers of the multicore project file.
// Each body is read through a reader over that body alone, so no field and
// no text can reach past its block.

#include "fileio/project/FileIoMulticoreFiber.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/project/ProjectBlock.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace {

// Revisions that brought fields into their blocks.
constexpr uint16_t kMpjRevision101 = 101;
// Brought flag E of the project block and the section and total limits of the event block.
constexpr uint16_t kMpjRevision102 = 102;
// Brought the separate reflective limit of the event block.
constexpr uint16_t kMpjRevision103 = 103;
// Brought the power meter count and inspection flag of the fibre block and the judgement of the
// trace status.
constexpr uint16_t kMpjRevision104 = 104;
// Room for 256 characters and the terminator.
constexpr int32_t kMpjMaxTextSize = 257;

// A text of the body, taken up to its terminator (which must lie in the body).
template <typename Store>
void ReadMpjText(CByteReader& in, Store&& store)
{
    // The buffer lives only for this call, so store must not keep the pointer it is given. It
    // starts zeroed, so it is an empty string before the reader fills it.
    char text[kMpjMaxTextSize] = {};
    in.Text(text, sizeof text);
    store(text);
}

} // namespace

// Works on the same position and warning flag as ReadBlock, which lets ReadBlocks mix skipped and
// read blocks freely.
bool CFileIoMulticoreFiber::SkipBlock()
{
    return SkipProjectBlock(Data(), position_, formatWarning_);
}

// The template is defined here and not in the header, so only the readers in this source file can
// use it. The revision handed to readBody is that of the block itself, so each block decides alone
// which fields it holds.
template <typename Record, typename ReadBody>
bool CFileIoMulticoreFiber::ReadBlock(Record& record, ReadBody&& readBody)
{
    return ReadProjectRecordBlock(Data(), position_, record, formatWarning_, readBody);
}

// The failure flag is tested first and stays set: once one block has not fitted, the later ones
// are not appended, even if a smaller one would still fit. Only ComposeProject clears it again.
// requiredRevision is null for every block but the root, the one block with a second revision.
template <typename WriteBody>
void CFileIoMulticoreFiber::WriteBlock(const char* name, uint16_t revision, const uint16_t* requiredRevision,
                                       WriteBody&& writeBody)
{
    if (composeFailed_ != 0 ||
        !AppendProjectBlock(buffer_, capacity_, position_, name, revision, requiredRevision, writeBody)) {
        composeFailed_ = 1;
    }
}

// ---- Readers ----

bool CFileIoMulticoreFiber::ReadRootBlock(CMulticoreFiberQuentaraMulticoreFiberApp& record)
{
    // The root block has its own helper instead of ReadBlock. It has no body fields; what
    // ReadProject needs from it is the stored required revision.
    return ReadProjectRootBlock(Data(), position_, record, formatWarning_);
}

// Each statement takes exactly one field, so the order of the statements is the order of the
// bytes. Two reads within one call's arguments would lose that, as C++ does not fix their order.
// The fields must stay in step with WriteSystemBlock.
bool CFileIoMulticoreFiber::ReadSystemBlock(CMulticoreFiberSystemParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        r.SetDateTime(in.I32());
        ReadMpjText(in, [&r](const char* t) { r.SetShortText(t); });
        r.SetSaveTime(in.I32());
        ReadMpjText(in, [&r](const char* t) { r.SetWriterVersion(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetCodePageText(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetModelName(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetSerialNumber(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetUnitIdentification(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetUnitSerialNumber(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetIdentificationText(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetFirstVersion(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetSecondVersion(t); });
        // The four calibration texts stand in the file one after another without a count, so the 4
        // here and in WriteSystemBlock must change together.
        for (int32_t n = 0; n < 4; ++n) {
            ReadMpjText(in, [&r, n](const char* t) { r.SetCalibrationText(n, t); });
        }
        ReadMpjText(in, [&r](const char* t) { r.SetOptionText(t); });
    });
}

// Reads the common fields, then those that depend on the block's revision. A field the block is
// too old to hold must not be read at all, because the read would take bytes that are not there;
// it gets a fixed value instead.
bool CFileIoMulticoreFiber::ReadProjectBlock(CMulticoreFiberProjectParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t revision) {
        ReadMpjText(in, [&r](const char* t) { r.SetProjectName(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetFileNameRule(t); });
        r.SetWavelengthCount(in.U16());
        r.SetAutoSearch(ReadProjectFlag(in));
        r.SetPlugCheck(ReadProjectFlag(in));
        r.SetFiberInUseAlarm(ReadProjectFlag(in));
        r.SetFlagD(ReadProjectFlag(in));
        r.SetFirstFiberNumber(in.U16());
        r.SetFiberCount(in.U16());
        r.SetCoresInUse(ReadProjectFlag(in));
        ReadMpjText(in, [&r](const char* t) { r.SetCoreRange(t); });
        r.SetFiberRecordCount(in.U16());
        // A block of revision 100 gets group size 8 and flag E 0; one of revision 101 brings its
        // own group size and still gets flag E 0.
        r.SetGroupSize(revision >= kMpjRevision101 ? in.U16() : 8);
        r.SetFlagE(revision >= kMpjRevision102 ? ReadProjectFlag(in) : 0);
    });
}

bool CFileIoMulticoreFiber::ReadFiberGroupBlock(CMulticoreFiberFiberGroupParams& r)
{
    // Holds only the number of groups. The names and flags follow in GroupItemParams blocks of
    // their own, which ReadBlocks accepts only after this one.
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) { r.SetGroupCount(in.U16()); });
}

bool CFileIoMulticoreFiber::ReadGroupItemBlock(CMulticoreFiberGroupItemParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        r.SetFlag(ReadProjectFlag(in));
        ReadMpjText(in, [&r](const char* t) { r.SetGroupName(t); });
    });
}

// Opens a fibre: the traces, readings, probe status and label that follow belong to it until the
// next block of this kind.
bool CFileIoMulticoreFiber::ReadFiberDataBlock(CMulticoreFiberFiberDataParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t revision) {
        r.SetFiberNumber(in.U16());
        r.SetCoreIndex(in.U16());
        r.SetTraceCount(in.U16());
        r.SetAllMeasured(ReadProjectFlag(in));
        r.SetMeasured(ReadProjectFlag(in));
        r.SetGroupNumber(in.U16());
        // Both fields came with the same revision. The body is 10 bytes long before 104 and 13
        // from then on, through a 16-bit count and a one-byte flag.
        const bool current = revision >= kMpjRevision104;
        r.SetPowerMeterCount(current ? in.U16() : 0);
        r.SetInspection(current ? ReadProjectFlag(in) : 0);
    });
}

// The body has no fields. The block serves as a marker, on which ReadBlocks moves to the next
// trace record of the fibre.
bool CFileIoMulticoreFiber::ReadTraceBlock(CMulticoreFiberTraceParams& r)
{
    return ReadBlock(r, [](CByteReader&, uint16_t) {});
}

bool CFileIoMulticoreFiber::ReadTraceStatusBlock(CMulticoreFiberTraceStatus& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t revision) {
        ReadMpjText(in, [&r](const char* t) { r.SetFileName(t); });
        r.SetMeasured(ReadProjectFlag(in));
        r.SetDateTime(in.I32());
        // Older blocks end after the date, so their judgement is set to 0 and not left as it was.
        r.SetJudgement(revision >= kMpjRevision104 ? in.U16() : 0);
    });
}

// All revisions share one layout here. The average count and average time are stored as texts, not
// as numbers, and the three lettered flags stand between the values, so moving any line shifts all
// fields after it.
bool CFileIoMulticoreFiber::ReadAcqBlock(CMacroAcqParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        r.SetWavelength(in.U16());
        ReadMpjText(in, [&r](const char* t) { r.SetFiberType(t); });
        r.SetOffset(in.I32());
        r.SetFlagA(ReadProjectFlag(in));
        r.SetRange(in.I32());
        ReadMpjText(in, [&r](const char* t) { r.SetRangeMode(t); });
        r.SetSamplingInterval(in.I32());
        r.SetDataPointCount(in.I32());
        r.SetFlagB(ReadProjectFlag(in));
        r.SetPulseWidth(in.I32());
        r.SetFlagC(ReadProjectFlag(in));
        r.SetSearchValue(in.I32());
        ReadMpjText(in, [&r](const char* t) { r.SetSpeedMode(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetAverageUnit(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetAverageCount(t); });
        ReadMpjText(in, [&r](const char* t) { r.SetAverageTime(t); });
        r.SetAutoSearch(ReadProjectFlag(in));
        r.SetPlugCheck(ReadProjectFlag(in));
        r.SetFiberInUseAlarm(ReadProjectFlag(in));
    });
}

bool CFileIoMulticoreFiber::ReadAnalysisBlock(CMacroAnalysisParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        r.SetGroupIndex(in.I32());
        r.SetBackscatter(in.I32());
        r.SetPointInUse(ReadProjectFlag(in));
        r.SetPointIndex(in.I32());
        r.SetFlag(ReadProjectFlag(in));
        r.SetValue(in.I32());
        ReadMpjText(in, [&r](const char* t) { r.SetMarkerMethod(t); });
        // No count is stored in the file, so kExtraValueCount is part of the file layout: changing
        // it would make existing blocks read differently.
        for (int32_t n = 0; n < CMacroAnalysisParams::kExtraValueCount; ++n) {
            r.SetExtraValue(n, in.I32());
        }
    });
}

// The block that has grown most often: fields were added at its end with revisions 101, 102 and
// 103, and each step has its own test. A block of revision 102 holds the splitter, section and
// total values, but no reflective limit.
bool CFileIoMulticoreFiber::ReadEventBlock(CMacroEventParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t revision) {
        ReadMpjText(in, [&r](const char* t) { r.SetMethod(t); });
        r.SetSearchSplice(in.U16());
        r.SetSearchReturnLoss(in.I32());
        r.SetSearchEndOfFiber(in.U16());
        r.SetOptionFlag(ReadProjectFlag(in));
        r.SetPassSplice(in.U16());
        r.SetPassReturnLoss(in.I32());
        if (revision >= kMpjRevision101) {
            r.SetSearchSplitter(in.I32());
            r.SetFixedMaximum(ReadProjectFlag(in));
            r.SetPassSplitter(in.I32());
        } else {
            // These values go into the record as they would have come from the file, in the same
            // integer form. All fields are set on both paths, so the record never keeps an earlier
            // value.
            r.SetSearchSplitter(3000);
            r.SetFixedMaximum(0);
            r.SetPassSplitter(20000);
        }
        if (revision >= kMpjRevision102) {
            r.SetPassSection(in.I32());
            r.SetPassTotal(in.I32());
        } else {
            r.SetPassSection(1000);
            r.SetPassTotal(10000);
        }
        // Before revision 103 the splice limit stands in for the reflective one: a splice limit of
        // 500 gives a reflective limit of 500. SetPassSplice must therefore have run before this
        // line.
        r.SetPassReflective(revision >= kMpjRevision103 ? in.I32() : r.GetPassSplice());
    });
}

bool CFileIoMulticoreFiber::ReadViewBlock(CMacroViewParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        // As with the extra analysis values, the number is fixed by the constant and not stored,
        // and the flag is found only by reading exactly that many values.
        for (int32_t n = 0; n < CMacroViewParams::kValueCount; ++n) {
            r.SetValue(n, in.I32());
        }
        r.SetFlag(ReadProjectFlag(in));
    });
}

// Reads a count and then that many 32-bit values. The count comes from the file, so it is checked
// against the bytes left in the body before it is stored or used as a loop limit.
bool CFileIoMulticoreFiber::ReadOverviewBlock(CMulticoreFiberOverviewDataPts& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        const int32_t count = in.I32();
        // A count of 1000 needs 4000 bytes. A negative count is turned into SIZE_MAX, a number no
        // body can hold, so -1 is refused here and does not slip through the loop as an empty
        // list.
        if (!in.HasRoomFor(count < 0 ? SIZE_MAX : static_cast<size_t>(count), 4)) {
            return;
        }
        r.SetCount(count);
        for (int32_t i = 0; i < count; ++i) {
            r.SetValue(i, in.I32());
        }
    });
}

// The body is 24 bytes long. The fourth setting comes before the third in the file; as one has 32
// bits and the other 16, swapping the two lines would misread both.
bool CFileIoMulticoreFiber::ReadPowerMeterBlock(CMulticoreFiberPowerMeterDataParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        r.SetFirstSetting(in.I32());
        r.SetWavelength(in.I32());
        r.SetSecondSetting(in.U16());
        r.SetLevel(in.I32());
        r.SetFourthSetting(in.I32());
        r.SetThirdSetting(in.U16());
        r.SetDateTime(in.I32());
    });
}

// Fills the status that sits inside the fibre record. The picture comes in a block of its own and
// goes into the overview held by this same status.
bool CFileIoMulticoreFiber::ReadProbeStatusBlock(CMulticoreFiberFiberInspecProbeStatus& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        ReadMpjText(in, [&r](const char* t) { r.SetFileName(t); });
        r.SetJudgement(in.U16());
        r.SetDateTime(in.I32());
    });
}

bool CFileIoMulticoreFiber::ReadProbeOverviewBlock(CMulticoreFiberFiberInspecOverviewDataPts& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        const int32_t count = in.I32();
        // The same test as for the trace overview, but with one byte for each element: a count of
        // 1000 needs 1000 bytes.
        if (!in.HasRoomFor(count < 0 ? SIZE_MAX : static_cast<size_t>(count), 1)) {
            return;
        }
        r.SetCount(count);
        for (int32_t i = 0; i < count; ++i) {
            r.SetByte(i, in.U8());
        }
    });
}

bool CFileIoMulticoreFiber::ReadLabelBlock(CMulticoreFiberLabelParams& r)
{
    return ReadBlock(r, [&r](CByteReader& in, uint16_t) {
        // The label texts are numbered from 1 to kTextCount inclusive, unlike the calibration
        // texts, which start at 0. The lambda takes n by value, so each store gets its own number.
        for (int32_t n = 1; n <= CMulticoreFiberLabelParams::kTextCount; ++n) {
            ReadMpjText(in, [&r, n](const char* t) { r.SetText(n, t); });
        }
        r.SetFiberType(in.U16());
        ReadMpjText(in, [&r](const char* t) { r.SetCurrentData(t); });
    });
}

// ---- Writers ----

void CFileIoMulticoreFiber::WriteRootBlock(const CMulticoreFiberQuentaraMulticoreFiberApp& r)
{
    // WriteBlock takes the second revision by pointer, so the value needs a variable that lives
    // until the call returns. The body is empty.
    const uint16_t required = r.GetRequiredRevision();
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), &required, [](CByteWriter&) {});
}

// Mirrors ReadSystemBlock field by field. The file holds no field names, so a field added, moved
// or dropped here needs the same change there.
void CFileIoMulticoreFiber::WriteSystemBlock(const CMulticoreFiberSystemParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.I32(r.GetDateTime());
        out.Text(r.GetShortText());
        out.I32(r.GetSaveTime());
        out.Text(r.GetWriterVersion());
        out.Text(r.GetCodePageText());
        out.Text(r.GetModelName());
        out.Text(r.GetSerialNumber());
        out.Text(r.GetUnitIdentification());
        out.Text(r.GetUnitSerialNumber());
        out.Text(r.GetIdentificationText());
        out.Text(r.GetFirstVersion());
        out.Text(r.GetSecondVersion());
        for (int32_t n = 0; n < 4; ++n) {
            out.Text(r.GetCalibrationText(n));
        }
        out.Text(r.GetOptionText());
    });
}

// Takes the revision once and uses it both for the block header and for the optional fields, so
// the header always tells the reader truly which fields follow.
void CFileIoMulticoreFiber::WriteProjectBlock(const CMulticoreFiberProjectParams& r)
{
    const uint16_t revision = r.GetRevision();
    WriteBlock(r.GetNameBuffer(), revision, nullptr, [&r, revision](CByteWriter& out) {
        out.Text(r.GetProjectName());
        out.Text(r.GetFileNameRule());
        out.U16(static_cast<uint16_t>(r.GetWavelengthCount()));
        out.U8(r.GetAutoSearch());
        out.U8(r.GetPlugCheck());
        out.U8(r.GetFiberInUseAlarm());
        out.U8(r.GetFlagD());
        out.U16(static_cast<uint16_t>(r.GetFirstFiberNumber()));
        out.U16(static_cast<uint16_t>(r.GetFiberCount()));
        out.U8(r.GetCoresInUse());
        out.Text(r.GetCoreRange());
        // Stored in 16 bits like the other counts of this block, so the value must lie between 0
        // and 65535.
        out.U16(static_cast<uint16_t>(r.GetFiberRecordCount()));
        // A record of revision 101 writes the group size but not flag E, which ReadProjectBlock
        // then sets to 0.
        if (revision >= kMpjRevision101) {
            out.U16(r.GetGroupSize());
        }
        if (revision >= kMpjRevision102) {
            out.U8(r.GetFlagE());
        }
    });
}

void CFileIoMulticoreFiber::WriteFiberGroupBlock(const CMulticoreFiberFiberGroupParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr,
               [&r](CByteWriter& out) { out.U16(static_cast<uint16_t>(r.GetGroupCount())); });
}

// Writes one group. Its number is not stored: ReadBlocks numbers the items by their order in the
// file, so the caller has to write them in ascending order.
void CFileIoMulticoreFiber::WriteGroupItemBlock(const CMulticoreFiberGroupItemParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.U8(r.GetFlag());
        out.Text(r.GetGroupName());
    });
}

// Writes the numbers that describe the fibre, including how many traces and readings it has;
// ComposeProject uses the same two counts as limits for the blocks it writes next.
void CFileIoMulticoreFiber::WriteFiberDataBlock(const CMulticoreFiberFiberDataParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.U16(static_cast<uint16_t>(r.GetFiberNumber()));
        out.U16(static_cast<uint16_t>(r.GetCoreIndex()));
        out.U16(static_cast<uint16_t>(r.GetTraceCount()));
        out.U8(r.GetAllMeasured());
        out.U8(r.GetMeasured());
        out.U16(static_cast<uint16_t>(r.GetGroupNumber()));
        out.U16(static_cast<uint16_t>(r.GetPowerMeterCount()));
        // Any value but 1 is stored as 0. ComposeProject uses the same test before writing the
        // probe status, so the flag and the presence of that block agree.
        out.U8(r.GetInspection() == 1 ? 1 : 0);
    });
}

// Writes a header without a body fields; its place in the sequence is what tells ReadBlocks that a
// new trace begins.
void CFileIoMulticoreFiber::WriteTraceBlock(const CMulticoreFiberTraceParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [](CByteWriter&) {});
}

void CFileIoMulticoreFiber::WriteTraceStatusBlock(const CMulticoreFiberTraceStatus& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.Text(r.GetFileName());
        out.U8(r.GetMeasured());
        out.I32(r.GetDateTime());
        out.U16(r.GetJudgement());
    });
}

// The field order must match ReadAcqBlock exactly. Neighbouring fields differ in width, so a swap
// would upset the rest of the body and not just the two fields.
void CFileIoMulticoreFiber::WriteAcqBlock(const CMacroAcqParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.U16(r.GetWavelength());
        out.Text(r.GetFiberType());
        out.I32(r.GetOffset());
        out.U8(r.GetFlagA());
        out.I32(r.GetRange());
        out.Text(r.GetRangeMode());
        out.I32(r.GetSamplingInterval());
        out.I32(r.GetDataPointCount());
        out.U8(r.GetFlagB());
        out.I32(r.GetPulseWidth());
        out.U8(r.GetFlagC());
        out.I32(r.GetSearchValue());
        out.Text(r.GetSpeedMode());
        out.Text(r.GetAverageUnit());
        out.Text(r.GetAverageCount());
        out.Text(r.GetAverageTime());
        out.U8(r.GetAutoSearch());
        out.U8(r.GetPlugCheck());
        out.U8(r.GetFiberInUseAlarm());
    });
}

void CFileIoMulticoreFiber::WriteAnalysisBlock(const CMacroAnalysisParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.I32(r.GetGroupIndex());
        out.I32(r.GetBackscatter());
        out.U8(r.GetPointInUse());
        out.I32(r.GetPointIndex());
        out.U8(r.GetFlag());
        out.I32(r.GetValue());
        out.Text(r.GetMarkerMethod());
        // Writes all extra values without a count; ReadAnalysisBlock loops over the same constant.
        for (int32_t n = 0; n < CMacroAnalysisParams::kExtraValueCount; ++n) {
            out.I32(r.GetExtraValue(n));
        }
    });
}

// The fields after the method text take 15 bytes in the base layout. Revision 101 adds 9, revision
// 102 adds 8 and revision 103 adds 4, which makes 36 bytes for a record of revision 103 or later.
void CFileIoMulticoreFiber::WriteEventBlock(const CMacroEventParams& r)
{
    const uint16_t revision = r.GetRevision();
    WriteBlock(r.GetNameBuffer(), revision, nullptr, [&r, revision](CByteWriter& out) {
        out.Text(r.GetMethod());
        out.U16(r.GetSearchSplice());
        out.I32(r.GetSearchReturnLoss());
        out.U16(r.GetSearchEndOfFiber());
        out.U8(r.GetOptionFlag());
        out.U16(static_cast<uint16_t>(r.GetPassSplice()));
        out.I32(r.GetPassReturnLoss());
        // The tests are separate and ascending, not alternatives: a record of revision 103 passes
        // all three, so its fields come out in the order in which ReadEventBlock takes them.
        if (revision >= kMpjRevision101) {
            out.I32(r.GetSearchSplitter());
            out.U8(r.GetFixedMaximum());
            out.I32(r.GetPassSplitter());
        }
        if (revision >= kMpjRevision102) {
            out.I32(r.GetPassSection());
            out.I32(r.GetPassTotal());
        }
        if (revision >= kMpjRevision103) {
            out.I32(r.GetPassReflective());
        }
    });
}

void CFileIoMulticoreFiber::WriteViewBlock(const CMacroViewParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        // The values come first and the flag last, as in ReadViewBlock.
        for (int32_t n = 0; n < CMacroViewParams::kValueCount; ++n) {
            out.I32(r.GetValue(n));
        }
        out.U8(r.GetFlag());
    });
}

void CFileIoMulticoreFiber::WriteOverviewBlock(const CMulticoreFiberOverviewDataPts& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        const int32_t count = r.GetCount();
        // The count goes ahead of the values because ReadOverviewBlock needs it to test the room
        // in the body before it takes the first value.
        out.I32(count);
        for (int32_t i = 0; i < count; ++i) {
            out.I32(r.GetValues()[i]);
        }
    });
}

// Keeps the file order with the fourth setting ahead of the third, as ReadPowerMeterBlock expects
// it.
void CFileIoMulticoreFiber::WritePowerMeterBlock(const CMulticoreFiberPowerMeterDataParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.I32(r.GetFirstSetting());
        out.I32(r.GetWavelength());
        out.U16(r.GetSecondSetting());
        out.I32(r.GetLevel());
        out.I32(r.GetFourthSetting());
        out.U16(r.GetThirdSetting());
        out.I32(r.GetDateTime());
    });
}

// Writes only the file name, judgement and date. The picture is left to WriteProbeOverviewBlock,
// which ComposeProject calls only if the picture has any bytes.
void CFileIoMulticoreFiber::WriteProbeStatusBlock(const CMulticoreFiberFiberInspecProbeStatus& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.Text(r.GetFileName());
        out.U16(r.GetJudgement());
        out.I32(r.GetDateTime());
    });
}

void CFileIoMulticoreFiber::WriteProbeOverviewBlock(const CMulticoreFiberFiberInspecOverviewDataPts& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.I32(r.GetCount());
        // Writes the bytes in one piece. ReadProbeOverviewBlock takes them back one at a time,
        // which is the same layout since each element is a single byte.
        out.Bytes(r.GetBytes(), static_cast<size_t>(r.GetCount()));
    });
}

void CFileIoMulticoreFiber::WriteLabelBlock(const CMulticoreFiberLabelParams& r)
{
    WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        // Uses the same numbering from 1 as ReadLabelBlock; the fibre type and the current data
        // follow after the last text.
        for (int32_t n = 1; n <= CMulticoreFiberLabelParams::kTextCount; ++n) {
            out.Text(r.GetText(n));
        }
        out.U16(r.GetFiberType());
        out.Text(r.GetCurrentData());
    });
}
