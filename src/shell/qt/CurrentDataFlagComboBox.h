#pragma once
// The current-data-flag list of the Job Information page: "CURRENT (CC)",
// "BUILT (BC)", "REPAIRED (RC)" and "OTHER (OT)" from the message catalogue,
// and the value conversions of the record's `currentDataFlag`.

#include <QComboBox>

#include <cstdint>

class CCurrentDataFlagComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CCurrentDataFlagComboBox(QWidget* parent = nullptr);

    // Empties the list and fills it with the catalogue texts; the selection stays.
    void SetTexts();
    // The selected position when it is 1 to 3, otherwise 0.
    int32_t GetCurrentDataFlag() const;
    // Selects the item of a value 1 to 3; any other value selects the first.
    void SetCurrentDataFlag(int32_t flag);
};
