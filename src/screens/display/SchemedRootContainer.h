#pragma once
// A root screen that holds the label set and the colour scheme the display
// manager hands over.

#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/RedrawingContainer.h"
#include "screens/display/StatusContainer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CSchemedRootContainer : public CRedrawingContainer {
public:
    CSchemedRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                          ColourScheme* scheme, cGTContainer* parent)
        : CRedrawingContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
    {
    }
    ~CSchemedRootContainer() override;

    // Colours and contents, set once the roots exist: the fill of the root
    // screens (SchemeEntry::RootFill).
    virtual void InitialiseRoot();

    LabelSet* GetLabelSet() const { return labels_; }
    ColourScheme* GetColourScheme() const override { return scheme_; }

protected:
    // The status bar across the top (id 2, frame on, its labels created);
    // the root owns it.
    CStatusContainer* BuildStatusBar();

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    std::unique_ptr<CStatusContainer> builtStatusBar_;
};
