#include "fileio/sor/SorMakerBlockSystem.h"

#include "fileio/io/ByteCursor.h"

void CSorQuentaraSpecialSystemParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialSystemParametersBlock();
}

void CSorQuentaraSpecialSystemParametersBlock::Read(CByteReader& in)
{
    in.SkipText();
    in.FixedText(systemIdText1_, sizeof systemIdText1_);
    in.FixedText(systemIdText2_, sizeof systemIdText2_);
    in.FixedText(systemIdText3_, sizeof systemIdText3_);
    in.FixedText(systemIdText4_, sizeof systemIdText4_);
    in.FixedText(systemIdText5_, sizeof systemIdText5_);
    in.FixedText(systemIdText6_, sizeof systemIdText6_);
    in.Text(systemNote_);
}

void CSorQuentaraSpecialSystemParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.FixedText(systemIdText1_, sizeof systemIdText1_);
    out.FixedText(systemIdText2_, sizeof systemIdText2_);
    out.FixedText(systemIdText3_, sizeof systemIdText3_);
    out.FixedText(systemIdText4_, sizeof systemIdText4_);
    out.FixedText(systemIdText5_, sizeof systemIdText5_);
    out.FixedText(systemIdText6_, sizeof systemIdText6_);
    out.Text(systemNote_);
}

int32_t CSorQuentaraSpecialSystemParametersBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
