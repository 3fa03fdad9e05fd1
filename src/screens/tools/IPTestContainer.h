#pragma once
// The IP test's panel: the title, the destination address and the ping
// statistics list, whose single row shows the screen's four counter texts
// (sent, received, lost, loss in percent). Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class cGTListPanel;
class cGTTitleLabel;

// The process-wide counter texts of the IP test screen, one per column.
struct IPTestCounterTexts {
    static constexpr int32_t kColumns = 4;
    static constexpr size_t kTextBytes = 12;
    char cells[kColumns][kTextBytes];
    const char* cellPointers[kColumns];
    const char* const* rows[1];
};
IPTestCounterTexts& GetIPTestCounterTexts();

class CIPTestContainer : public cGTContainer {
public:
    static constexpr size_t kAddressBytes = 40;

    CIPTestContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                     ColourScheme* scheme, cGTContainer* parent);
    ~CIPTestContainer() override;

    void BuildChildren();
    // Keeps at most 40 bytes of the text and shows "Dest. Address : text".
    void SetAddressText(const char* text);
    // The title and the address label in the current language.
    void RefreshTexts();
    void Redraw() override;

    cGTTitleLabel* GetTitleLabel() const { return title_.get(); }
    cGTTitleLabel* GetAddressLabel() const { return address_.get(); }
    cGTListPanel* GetStatisticsList() const { return statistics_.get(); }
    const char* GetAddressText() const { return addressText_; }

private:
    std::unique_ptr<cGTTitleLabel> title_;
    std::unique_ptr<cGTTitleLabel> address_;
    std::unique_ptr<cGTListPanel> statistics_;
    char addressText_[kAddressBytes + 1] = {};
};
