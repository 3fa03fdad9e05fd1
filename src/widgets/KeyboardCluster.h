#pragma once
// Stand-in of the keyboard cluster until the keyboard screens land: a
// cluster that keeps the text box it edits and its keyboard kind. Its keys
// and the full keyboard it serves come with the keyboard screens.

#include "widgets/ControlCluster.h"

#include <cstdint>

class TTextBox;

class TKeyboardCluster : public TCluster2 {
public:
    TKeyboardCluster(ClusterDescriptor* descriptor, const SubViewSwitch* subViews, TTextBox* textBox, int32_t kind)
        : TCluster2(descriptor, subViews), textBox_(textBox), kind_(kind)
    {
    }

    TTextBox* GetTextBox() const { return textBox_; }
    int32_t GetKind() const { return kind_; }

private:
    TTextBox* textBox_;
    int32_t kind_;
};
