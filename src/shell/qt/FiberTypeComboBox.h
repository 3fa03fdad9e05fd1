#pragma once
// The fibre-type list of the Job Information page: its seven items, and the
// value conversions of the record's `fiberType`.

#include <QComboBox>

#include <cstdint>

class CFiberTypeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CFiberTypeComboBox(QWidget* parent = nullptr);

    // The selected position when it is 1 to 6, otherwise 0.
    int32_t GetFiberType() const;
    // Selects the item of a value 0 to 6; any other value selects none.
    void SetFiberType(int32_t fiberType);
};
