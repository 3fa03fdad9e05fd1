#include "report/picture/BitmapImpl.h"

#include "report/picture/BmpFile.h"
#include "report/picture/BmpTransform.h"

CBitmapImpl::CBitmapImpl(BmpAllocateFn allocate, BmpReleaseFn release)
    : image_(CreateBmpImage(nullptr, allocate, release))
{
}

CBitmapImpl::~CBitmapImpl()
{
    DestroyBmpImage(image_);
}

bool CBitmapImpl::GetInfo(BmpImageDesc& desc)
{
    return image_ != nullptr && GetBmpImageInfo(image_, &desc) == 0;
}

bool CBitmapImpl::SetPixels(const BmpImageDesc& desc)
{
    return image_ != nullptr && SetBmpImagePixels(image_, &desc) == 0;
}

bool CBitmapImpl::AppendRows(IBitmapSource& source)
{
    BmpImageDesc desc{};
    return image_ != nullptr && source.GetInfo(desc) && AppendBmpImageRows(image_, &desc) == 0;
}

bool CBitmapImpl::AllocPixels(BmpImageDesc& desc)
{
    return image_ != nullptr && AllocBmpImagePixels(image_, &desc) == 0;
}

bool CBitmapImpl::IsBmp(const char* path)
{
    return IsBmpFile(path) == 0;
}

bool CBitmapImpl::ConvertDepth(uint32_t bitsPerPixel)
{
    return image_ != nullptr && ConvertBmpImageDepth(image_, bitsPerPixel) == 0;
}

bool CBitmapImpl::FlipRows()
{
    return image_ != nullptr && FlipBmpImageRows(image_) == 0;
}

bool CBitmapImpl::Dump()
{
    return DumpBmpImage(image_) == 0;
}

bool CBitmapImpl::ReadBmp(const char* path)
{
    return image_ != nullptr && ReadBmpFile(image_, path) == 0;
}

bool CBitmapImpl::WriteBmp(const char* path)
{
    return image_ != nullptr && WriteBmpFile(image_, path) == 0;
}

bool CBitmapImpl::Recreate(void* userData, BmpAllocateFn allocate, BmpReleaseFn release)
{
    DestroyBmpImage(image_);
    image_ = CreateBmpImage(userData, allocate, release);
    return image_ != nullptr;
}
