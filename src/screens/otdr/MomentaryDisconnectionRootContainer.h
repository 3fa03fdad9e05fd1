#pragma once
// The screen shown while the instrument measures momentary disconnections of
// a cable: the status bar and a framed box with a picture and a fixed text.
// Display task only.

#include "screens/display/SchemedRootContainer.h"

#include <cstdint>

class CStatusContainer;
class cGTTitleLabel;

class CMomentaryDisconnectionRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kRootId = 41;
    static constexpr int32_t kBoxId = 3;
    static constexpr int32_t kTextId = 4;
    static constexpr int32_t kPictureWidth = 184;
    static constexpr int32_t kPictureHeight = 73;

    using CSchemedRootContainer::CSchemedRootContainer;

    void Build();
    void InitialiseRoot() override { RefreshColours(); }
    void RefreshColours();
    void Redraw() override;

    // The 184 x 73 picture inside the box.
    static const uint8_t* GetPicture();
    cGTContainer* GetBox() const { return box_; }
    cGTTitleLabel* GetText() const { return text_; }

private:
    // Children live as long as the root.
    CStatusContainer* status_ = nullptr;
    cGTContainer* box_ = nullptr;
    cGTTitleLabel* text_ = nullptr;
};
