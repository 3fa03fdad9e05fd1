#pragma once
// The two label lines above the trace: the file name of the trace on show
// (during averaging with automatic save, the name the next save takes,
// blinking with the periodic update) and, when the registration setting
// shows it, the trace's label. Each is a right-aligned caption and a value
// label 104 pixels further right, rebuilt from the label set on every
// redraw. Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// A caption and a value on one line.
class CTraceLabelLine : public cGTContainer {
public:
    CTraceLabelLine(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                    ColourScheme* scheme, cGTContainer* parent, int32_t captionItem, int32_t valueWidth);

    // Caption (id 0, 104 wide) and value (id 1) at (x, y), both `height` high.
    void BuildLabels(int32_t x, int32_t y, int32_t width, int32_t height);
    // The caption item's caption followed by " : ".
    void UpdateCaption();
    cGTTitleLabel* GetCaption() const { return caption_.get(); }
    cGTTitleLabel* GetValue() const { return value_.get(); }

protected:
    GtColourRef SchemeRef(SchemeEntry word) const;
    // The label set's value text of an item ("" without a label set).
    void ReadItemValue(int32_t item, char* text, size_t size) const;
    LabelSet* labels_;
    ColourScheme* scheme_;

private:
    int32_t captionItem_;
    int32_t valueWidth_;
    std::unique_ptr<cGTTitleLabel> caption_;
    std::unique_ptr<cGTTitleLabel> value_;
};

class CRecallFileNameContainer : public CTraceLabelLine {
public:
    CRecallFileNameContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);

    void ApplyColours();
    void ToggleBlink() { blink_.store(blink_.load() == 0 ? 1 : 0); }
    uint8_t GetBlink() const { return blink_.load(); }
    // The value the next redraw shows.
    void BuildValueText(char* text, size_t size) const;
    void Redraw() override;

private:
    std::atomic<uint8_t> blink_{0};
};

class CRegistrationLabelContainer : public CTraceLabelLine {
public:
    CRegistrationLabelContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                ColourScheme* scheme, cGTContainer* parent);

    void ApplyColours();
    void Redraw() override;
};
