#pragma once
// A first file screen listing one file ("A.SOR") and one folder ("SUB") of a
// temporary internal medium, over the declared screens.

#include "support/fileio/accessor/AccessorTestSupport.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "screens/menus/ScreenDeclarations.h"
#include "widgets/filedialog/FileScreens.h"

namespace lumidoc::screens::test {

class FileScreenListingTest : public lumidoc::fileaccess::test::AccessorTest {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        lumidoc::fileaccess::test::WriteHostFile(HostInternal("A.SOR"), "a");
        MakeHostFolder(HostInternal("SUB"));
        // Another suite may have left a name filter on the shared accessor.
        GetFirstFileAccessor()->SetNameFilter("*.*");
        ASSERT_EQ(GetFirstFileAccessor()->ListDirectory(Internal().c_str()), kAccessorOk);
        GetFileScreenDialog(0)->ResetListing();
    }
    void TearDown() override { GetFirstFileAccessor()->MarkAllEntries(0); }

    static int32_t IndexOf(const char* name)
    {
        return lumidoc::fileaccess::test::EntryIndex(*GetFirstFileAccessor(), name);
    }
};

} // namespace lumidoc::screens::test
