// The block readers and writers of the rerouting project container. Each
// body is read through a reader over that body alone, so no field and no
// text can reach past its block.

#include "fileio/project/FileIoDazUrarUvod.h"

#include "fileio/io/ByteCursor.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint16_t kDazLowHalfMask = 0xFFFFu;

} // namespace

// Lets a read go on past a block it does not know, at the price of a format warning.
bool CFileIoDazUrarUvod::SkipBlock()
{
    return SkipProjectBlock(Data(), position_, formatWarning_);
}

// Adds a block at the position within the buffer's capacity. Only the root block passes a required
// revision; the others pass null. The template is defined in this source file, so the block
// writers that use it belong here as well.
template <typename WriteBody>
bool CFileIoDazUrarUvod::WriteBlock(const char* name, uint16_t revision, const uint16_t* requiredRevision,
                                    WriteBody&& writeBody)
{
    return AppendProjectBlock(buffer_, capacity_, position_, name, revision, requiredRevision, writeBody);
}

// ---- Readers ----

bool CFileIoDazUrarUvod::ReadRootBlock(CReroutingQuentaraDazUrarUvodApp& record)
{
    return ReadProjectRootBlock(Data(), position_, record, formatWarning_);
}

// The fields have no tags, so their order and widths must stay the same as in WriteSettingsBlock;
// a field changed on one side only would shift all that follow it.
bool CFileIoDazUrarUvod::ReadSettingsBlock(CReroutingDazUrarUvodParams& r)
{
    return ReadProjectRecordBlock(Data(), position_, r, formatWarning_, [&r](CByteReader& in, uint16_t) {
        r.SetWavelengthCount(in.U16());
        r.SetProjectSetting(in.U16());
        r.SetFirstFiberNumber(in.U16());
        r.SetFiberCount(in.U16());
        r.SetCoresInUse(ReadProjectFlag(in));
        // Starts zeroed and has the record's own size, so a text that fits here also fits the
        // record.
        char coreRange[CReroutingDazUrarUvodParams::kCoreRangeSize] = {};
        in.Text(coreRange);
        r.SetCoreRange(coreRange);
        r.SetFiberRecordCount(in.U16());
    });
}

// The block has no fields of its own; the view and judgement settings and the settings file come
// as separate blocks.
bool CFileIoDazUrarUvod::ReadCommonSetupBlock(CReroutingCommonSetupParams& r)
{
    return ReadProjectRecordBlock(Data(), position_, r, formatWarning_, [](CByteReader&, uint16_t) {});
}

bool CFileIoDazUrarUvod::ReadJudgementBlock(CReroutingJudgementParams& r)
{
    return ReadProjectRecordBlock(Data(), position_, r, formatWarning_, [&r](CByteReader& in, uint16_t) {
        r.SetJudgementOn(ReadProjectFlag(in));
        r.SetMode(in.U16());
        r.SetThreshold(in.I32());
        // The number of limits is not stored in the block, so changing kLimitCount changes the
        // format. Each limit takes four bytes.
        for (int32_t i = 0; i < CReroutingJudgementParams::kLimitCount; ++i) {
            r.SetLimit(i, in.I32());
        }
    });
}

bool CFileIoDazUrarUvod::ReadCommonViewBlock(CReroutingCommonViewParams& r)
{
    return ReadProjectRecordBlock(Data(), position_, r, formatWarning_, [&r](CByteReader& in, uint16_t) {
        r.SetListSetting1(in.U16());
        r.SetListSetting2(in.U16());
        r.SetListFlag1(ReadProjectFlag(in));
        r.SetListFlag2(ReadProjectFlag(in));
        // Row by row, with the column running fastest. The setter takes the value first, then
        // column and row, so the two indexes are easily swapped by mistake.
        for (int32_t row = 0; row < CReroutingCommonViewParams::kRowCount; ++row) {
            for (int32_t column = 0; column < CReroutingCommonViewParams::kColumnCount; ++column) {
                r.SetColumn(in.U16(), column, row);
            }
        }
        // View setting 2 comes before view setting 1.
        r.SetViewSetting2(in.U16());
        r.SetViewSetting1(in.U16());
        r.SetViewSetting3(in.U16());
    });
}

// The body is 9 bytes: three 16-bit numbers, a one-byte flag and one more 16-bit value.
bool CFileIoDazUrarUvod::ReadFiberDataBlock(CReroutingFiberDataParams& r)
{
    return ReadProjectRecordBlock(Data(), position_, r, formatWarning_, [&r](CByteReader& in, uint16_t) {
        r.SetFiberNumber(in.U16());
        r.SetCoreIndex(in.U16());
        r.SetPhaseCount(in.U16());
        r.SetFiberFlag(ReadProjectFlag(in));
        r.SetFiberValue(in.U16());
    });
}

bool CFileIoDazUrarUvod::ReadOverviewBlock(CReroutingFiberOverviewDataPts& r)
{
    // The body callback returns nothing, so a bad count is carried out through this flag.
    bool countFits = true;
    const bool read =
        ReadProjectRecordBlock(Data(), position_, r, formatWarning_, [&r, &countFits](CByteReader& in, uint16_t) {
            const int32_t count = in.I32();
            // The count comes from the file, so it is checked against both the record and the
            // bytes left in the body before the loop trusts it. A count of 3 needs 12 more bytes.
            if (in.Failed() || !r.SetCount(count) || !in.HasRoomFor(static_cast<size_t>(count), sizeof(uint32_t))) {
                countFits = false;
                return;
            }
            for (int32_t i = 0; i < count; ++i) {
                // Each value takes 32 bits in the file but the record keeps the low 16: 0x00012345
                // becomes 0x2345.
                r.SetValue(i, static_cast<uint16_t>(in.U32() & kDazLowHalfMask));
            }
        });
    // The block can hold together as a block and still have a count that does not fit, so both
    // results are needed.
    return read && countFits;
}

// The measured flag matters beyond this record: it decides which phases ExtractResultFiles expects
// an embedded SOR file for.
bool CFileIoDazUrarUvod::ReadWaveBlock(CReroutingWaveDataPts& r)
{
    return ReadProjectRecordBlock(Data(), position_, r, formatWarning_, [&r](CByteReader& in, uint16_t) {
        r.SetMeasured(ReadProjectFlag(in));
        r.SetValuePair(in.U32(), 0);
    });
}

// Reads the header alone and leaves the position directly behind it, because ReadProject seeks
// from that position to the first embedded file.
bool CFileIoDazUrarUvod::ReadResultParamsBlock(CResultParams& r)
{
    ProjectBlockHeader header;
    if (!ReadProjectBlockHeader(Data(), position_, r.GetName(), false, header)) {
        return false;
    }
    r.SetName(r.GetName());
    r.SetRevision(header.revision);
    r.SetBodySize(header.bodySize);
    // The embedded files follow the header.
    position_ = header.bodyStart;
    // The writer gives this block an empty body, so another size is only noted as a warning and
    // the read continues.
    if (header.bodySize != 0) {
        formatWarning_ = 1;
    }
    return true;
}

// ---- Writers ----

bool CFileIoDazUrarUvod::WriteRootBlock(const CReroutingQuentaraDazUrarUvodApp& r)
{
    // Kept in a local variable because WriteBlock takes the address of the required revision. This
    // is the number ReadProject compares with the newest revision it supports.
    const uint16_t required = r.GetRequiredRevision();
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), &required, [](CByteWriter&) {});
}

bool CFileIoDazUrarUvod::WriteSettingsBlock(const CReroutingDazUrarUvodParams& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        // The counts and the fibre number are narrowed to 16 bits, so they must lie within 0 to
        // 65535 to come back unchanged.
        out.U16(static_cast<uint16_t>(r.GetWavelengthCount()));
        out.U16(r.GetProjectSetting());
        out.U16(static_cast<uint16_t>(r.GetFirstFiberNumber()));
        out.U16(static_cast<uint16_t>(r.GetFiberCount()));
        out.U8(r.GetCoresInUse());
        out.Text(r.GetCoreRange());
        out.U16(static_cast<uint16_t>(r.GetFiberRecordCount()));
    });
}

// Writes an empty body. ComposeContainer puts the settings file, view and judgement blocks after
// it.
bool CFileIoDazUrarUvod::WriteCommonSetupBlock(const CReroutingCommonSetupParams& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [](CByteWriter&) {});
}

bool CFileIoDazUrarUvod::WriteCommonViewBlock(const CReroutingCommonViewParams& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.U16(r.GetListSetting1());
        out.U16(r.GetListSetting2());
        out.U8(r.GetListFlag1());
        out.U8(r.GetListFlag2());
        // The same row and column order as in ReadCommonViewBlock, since the file holds no
        // indexes.
        for (int32_t row = 0; row < CReroutingCommonViewParams::kRowCount; ++row) {
            for (int32_t column = 0; column < CReroutingCommonViewParams::kColumnCount; ++column) {
                out.U16(r.GetColumn(column, row));
            }
        }
        // Setting 2 goes first here as well, to match the reader.
        out.U16(r.GetViewSetting2());
        out.U16(r.GetViewSetting1());
        out.U16(r.GetViewSetting3());
    });
}

// One byte, two bytes, then the threshold and the limits at four bytes each, as ReadJudgementBlock
// takes them.
bool CFileIoDazUrarUvod::WriteJudgementBlock(const CReroutingJudgementParams& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.U8(r.GetJudgementOn());
        out.U16(r.GetMode());
        out.I32(r.GetThreshold());
        for (int32_t i = 0; i < CReroutingJudgementParams::kLimitCount; ++i) {
            out.I32(r.GetLimit(i));
        }
    });
}

// The phase count is stored for the record only; ComposeContainer writes a fixed two wave blocks
// per fibre.
bool CFileIoDazUrarUvod::WriteFiberDataBlock(const CReroutingFiberDataParams& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.U16(static_cast<uint16_t>(r.GetFiberNumber()));
        out.U16(static_cast<uint16_t>(r.GetCoreIndex()));
        out.U16(static_cast<uint16_t>(r.GetPhaseCount()));
        out.U8(r.GetFiberFlag());
        out.U16(r.GetFiberValue());
    });
}

// The body is 5 bytes, a one-byte flag and a 32-bit value.
bool CFileIoDazUrarUvod::WriteWaveBlock(const CReroutingWaveDataPts& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.U8(r.GetMeasured());
        out.U32(r.GetFirstValue());
    });
}

// Three values give a body of 16 bytes, 4 for the count and 12 for the values. The whole block has
// to fit the work buffer, so the buffer size limits how many points can be saved.
bool CFileIoDazUrarUvod::WriteOverviewBlock(const CReroutingFiberOverviewDataPts& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [&r](CByteWriter& out) {
        out.I32(r.GetCount());
        for (int32_t i = 0; i < r.GetCount(); ++i) {
            out.U32(r.GetValues()[i]);
        }
    });
}

bool CFileIoDazUrarUvod::WriteResultParamsBlock(const CResultParams& r)
{
    return WriteBlock(r.GetNameBuffer(), r.GetRevision(), nullptr, [](CByteWriter&) {});
}

// Does not go through WriteBlock because the body is not in the buffer: ComposeEmbeddedFile sends
// it afterwards in pieces, so its size must be known beforehand. Under the name "ResultData" the
// header takes 11 + 2 + 4 = 17 bytes, the size ExtractResultFiles reads back.
bool CFileIoDazUrarUvod::WriteEmbeddedFileHeader(const char* name, uint16_t revision, int32_t bodySize)
{
    // A position equal to the capacity passes this test but leaves no room, and the writer then
    // fails below.
    if (buffer_ == nullptr || position_ < 0 || position_ > capacity_ || name == nullptr) {
        return false;
    }
    CByteWriter out(std::span<uint8_t>(buffer_ + position_, static_cast<size_t>(capacity_ - position_)));
    out.Text(name);
    out.U16(revision);
    out.I32(bodySize);
    // One test after the last field covers all three writes. The position has not moved yet, so a
    // header that did not fit is not flushed.
    if (out.Failed()) {
        return false;
    }
    position_ += static_cast<int32_t>(out.Position());
    return true;
}
