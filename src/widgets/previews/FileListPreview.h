#pragma once
// The preview of the "File List Setup" dialog: a sample of the instrument's
// file list as the Menu-area list settings will show it - the columns shown,
// the sort order with its arrow and the tree view. Reads the settings each
// time it paints; Close clears its rectangle.

#include "widgets/controls/StaticText.h"

class TFileListPreview : public TStaticText {
public:
    using TStaticText::TStaticText;

    void Draw() override;
    void DrawSelected() override;
    void Close() override;
};
