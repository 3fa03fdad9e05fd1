#pragma once
// An event-type icon of the event table (types 1 to 5), centred in its frame.

#include "report/layout/Pdf10gComponent.h"

class CPdf10gEventType : public CPdf10gLeaf {
public:
    static constexpr float kIconWidth = 32.0F;

    int32_t Draw(CPdfFile* file) override;
    float GetPreferredWidth(CPdfFile* /*file*/) override { return kIconWidth; }

    virtual void SetType(int32_t type) { eventType_ = type; }
    // Forgets the icon pictures loaded into the document.
    virtual void ResetIconCache();

    int32_t GetType() const { return eventType_; }

private:
    int32_t eventType_ = 0;
};
