#include "report/picture/Bitmap.h"

#include "report/picture/BitmapImpl.h"

CBitmap::CBitmap(BmpAllocateFn allocate, BmpReleaseFn release) : impl_(std::make_unique<CBitmapImpl>(allocate, release))
{
}

CBitmap::~CBitmap() = default;

bool CBitmap::GetInfo(BmpImageDesc& desc)
{
    return impl_->GetInfo(desc);
}

bool CBitmap::SetPixels(const BmpImageDesc& desc)
{
    return impl_->SetPixels(desc);
}

bool CBitmap::AppendRows(IBitmapSource& source)
{
    return impl_->AppendRows(source);
}

bool CBitmap::AllocPixels(BmpImageDesc& desc)
{
    return impl_->AllocPixels(desc);
}

bool CBitmap::IsBmp(const char* path)
{
    return impl_->IsBmp(path);
}

bool CBitmap::ConvertDepth(uint32_t bitsPerPixel)
{
    return impl_->ConvertDepth(bitsPerPixel);
}

bool CBitmap::FlipRows()
{
    return impl_->FlipRows();
}

bool CBitmap::Dump()
{
    return impl_->Dump();
}

bool CBitmap::ReadBmp(const char* path)
{
    return impl_->ReadBmp(path);
}

bool CBitmap::WriteBmp(const char* path)
{
    return impl_->WriteBmp(path);
}
