#pragma once
// A root screen that holds the label set and the colour scheme the display
// manager hands over, and the root screens whose panels come with their own
// screens: each stands here with its id, its plane and the operations the
// display manager calls on it.

#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/RedrawingContainer.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

class CStatusContainer;

class CSchemedRootContainer : public CRedrawingContainer {
public:
    CSchemedRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                          ColourScheme* scheme, cGTContainer* parent)
        : CRedrawingContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
    {
    }

    // Colours and contents, set once the roots exist: the fill of the root
    // screens (scheme word 2).
    virtual void InitialiseRoot();

    LabelSet* GetLabelSet() const { return labels_; }
    ColourScheme* GetColourScheme() const override { return scheme_; }

protected:
    // The status bar across the top (id 2, frame on, its labels created);
    // it lives as long as the root.
    CStatusContainer* BuildStatusBar();

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
};

#define LUMIDOC_PLAIN_ROOT(Name)                                                                                \
    class Name : public CSchemedRootContainer {                                                                 \
    public:                                                                                                     \
        using CSchemedRootContainer::CSchemedRootContainer;                                                     \
    }

LUMIDOC_PLAIN_ROOT(CLsPowerCalibrateRootContainer);

#undef LUMIDOC_PLAIN_ROOT

// The multi-fibre project screen: its view mode (0, 1 or 3) and the redraws
// of its panels that the display grams ask for.
class CMultiFiberRootContainer : public CSchemedRootContainer {
public:
    using CSchemedRootContainer::CSchemedRootContainer;

    void SetViewMode(int32_t mode) { viewMode_.store(mode); }
    int32_t GetMode() const { return viewMode_.load(); }
    // The list and preview panels.
    virtual void RedrawPanels() { Redraw(); }
    // The status bar and the list.
    virtual void RedrawStatusAndGrid() { Redraw(); }

private:
    std::atomic<int32_t> viewMode_{0};
};

// The light-source screen.
class CLightSourceRootContainer : public CSchemedRootContainer {
public:
    using CSchemedRootContainer::CSchemedRootContainer;

    // The panels that show the module's light sources.
    virtual void RedrawPanels() { Redraw(); }
};

// The fibre-scope result screen: the message line (a result file name) and
// the background picture it shows.
class CFiberScopeRootContainer : public CSchemedRootContainer {
public:
    static constexpr size_t kMessageTextSize = 64;

    using CSchemedRootContainer::CSchemedRootContainer;

    // Copies at most kMessageTextSize - 1 bytes; null empties the text.
    void SetMessageText(const char* text);
    const char* GetMessageText() const { return messageText_.data(); }
    void SelectBackground(int32_t background) { background_.store(background); }
    int32_t GetBackground() const { return background_.load(); }

private:
    std::array<char, kMessageTextSize> messageText_{};
    std::atomic<int32_t> background_{0};
};
