#include "fileio/sor/SorSupParams.h"

#include "fileio/io/ByteCursor.h"

void CSorSupplierParametersBlock::Initialize()
{
    *this = CSorSupplierParametersBlock();
}

bool CSorSupplierParametersBlock::Read(CByteReader& in, bool issue2, int32_t blockSize)
{
    const size_t start = in.Position();
    if (issue2) {
        in.SkipText();
    }
    in.Text(supplierName_);
    in.Text(mainframeId_);
    in.Text(mainframeSerialNumber_);
    in.Text(opticalModuleId_);
    in.Text(opticalModuleSerialNumber_);
    in.Text(softwareRevision_);
    in.Text(otherText_);
    return in.ConsumedExactly(start, blockSize);
}

void CSorSupplierParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.Text(supplierName_);
    out.Text(mainframeId_);
    out.Text(mainframeSerialNumber_);
    out.Text(opticalModuleId_);
    out.Text(opticalModuleSerialNumber_);
    out.Text(softwareRevision_);
    out.Text(otherText_);
}

int32_t CSorSupplierParametersBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
