#pragma once
// A live object that the settings backup keeps as a record of its plain
// values: the object writes a record of fixed size without pointers and takes
// one back. Blocks that already are such records (the area blocks, the backup
// areas) are registered with the backup directly by address and size.

#include <cstdint>
#include <cstring>
#include <type_traits>

class IBackupRecordObject {
public:
    virtual ~IBackupRecordObject() = default;
    // The record's size in bytes; the same for the object's whole life.
    virtual uint32_t GetBackupRecordSize() const = 0;
    // Writes the record into GetBackupRecordSize() bytes.
    virtual void SaveBackupRecord(uint8_t* record) const = 0;
    // True when the record holds values the object can take.
    virtual bool CheckBackupRecord(const uint8_t* record) const = 0;
    // Takes the values of a record that CheckBackupRecord accepted.
    virtual void RestoreBackupRecord(const uint8_t* record) = 0;
};

// The adapter for an object with a record type of its own:
// SaveRecord(Record&) const, static IsValidRecord(const Record&) and
// RestoreRecord(const Record&).
template <typename Object, typename Record>
class CBackupRecordOf final : public IBackupRecordObject {
    static_assert(std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>);

public:
    explicit CBackupRecordOf(Object& object) : object_(object) {}

    uint32_t GetBackupRecordSize() const override { return sizeof(Record); }
    void SaveBackupRecord(uint8_t* record) const override
    {
        Record values{};
        object_.SaveRecord(values);
        std::memcpy(record, &values, sizeof values);
    }
    bool CheckBackupRecord(const uint8_t* record) const override { return Object::IsValidRecord(Read(record)); }
    void RestoreBackupRecord(const uint8_t* record) override { object_.RestoreRecord(Read(record)); }

private:
    static Record Read(const uint8_t* record)
    {
        Record values;
        std::memcpy(&values, record, sizeof values);
        return values;
    }

    Object& object_;
};
