#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/Bitmap.h"
#include "report/picture/BitmapImpl.h"
#include "report/picture/ImagePool.h"

using namespace picturetest;

namespace {

TEST(BitmapTest, ForwardsToTheCodec)
{
    TempFolder folder;
    const Picture picture = MakeGradient(12, 5, 8);
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.FlipRows()); // no picture yet
    ASSERT_TRUE(bitmap.SetPixels(picture.desc));
    BmpImageDesc info{};
    ASSERT_TRUE(bitmap.GetInfo(info));
    EXPECT_EQ(12, info.width);
    EXPECT_EQ(5, info.height);
    ASSERT_TRUE(bitmap.WriteBmp(folder.Path("b.bmp").c_str()));
    EXPECT_TRUE(bitmap.IsBmp(folder.Path("b.bmp").c_str()));
    EXPECT_FALSE(bitmap.IsBmp(folder.Path("none.bmp").c_str()));

    CBitmap read;
    ASSERT_TRUE(read.ReadBmp(folder.Path("b.bmp").c_str()));
    ASSERT_TRUE(read.GetInfo(info));
    EXPECT_EQ(0, std::memcmp(picture.bytes.data(), info.pixels, picture.bytes.size()));
    EXPECT_TRUE(read.FlipRows());
    EXPECT_TRUE(read.ConvertDepth(24));
    EXPECT_FALSE(read.ConvertDepth(3));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(read.Dump());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("biBitCount    = 24d"));
}

TEST(BitmapTest, AppendsRowsOfAnotherPicture)
{
    CBitmap top;
    CBitmap bottom;
    const Picture a = MakeGradient(4, 2, 24);
    const Picture b = MakeGradient(4, 3, 24);
    ASSERT_TRUE(top.SetPixels(a.desc));
    ASSERT_TRUE(bottom.SetPixels(b.desc));
    ASSERT_TRUE(top.AppendRows(bottom));
    BmpImageDesc info{};
    ASSERT_TRUE(top.GetInfo(info));
    EXPECT_EQ(5, info.height);
    EXPECT_EQ(0, std::memcmp(b.bytes.data(), info.pixels + a.bytes.size(), b.bytes.size()));
    CBitmap other;
    const Picture c = MakeGradient(5, 1, 24);
    ASSERT_TRUE(other.SetPixels(c.desc));
    EXPECT_FALSE(top.AppendRows(other));
}

TEST(BitmapTest, AllocatesFromThePoolAndRecreates)
{
    BmpImageDesc desc{};
    desc.width = 2000;
    desc.height = 2000;
    desc.bitsPerPixel = 24;
    CBitmapImpl bitmap(nullptr, nullptr);
    ASSERT_TRUE(bitmap.AllocPixels(desc)); // 12 MB from the general heap
    ASSERT_TRUE(bitmap.Recreate(nullptr, ImagePoolAlloc, ImagePoolFree));
    BmpImageDesc info{};
    EXPECT_FALSE(bitmap.GetInfo(info) && info.pixels != nullptr);
    EXPECT_FALSE(bitmap.AllocPixels(desc)); // beyond the pool's budget
    desc.width = 100;
    desc.height = 100;
    ASSERT_TRUE(bitmap.AllocPixels(desc));
    EXPECT_NE(nullptr, desc.pixels);

    CBitmap pooled(ImagePoolAlloc, ImagePoolFree);
    EXPECT_TRUE(pooled.AllocPixels(desc));
}

} // namespace
