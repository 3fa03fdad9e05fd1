#pragma once
// The nine fibre groups of a multicore project: a flag and a short name for
// each of groups 1 to 9, with a backup copy.

#include <array>
#include <cstddef>
#include <cstdint>

class CMulticoreFiberGroups {
public:
    static constexpr int32_t kGroupCount = 9;
    static constexpr size_t kNameSize = 31;
    static constexpr size_t kMaxNameLength = 8;

    void Clear() { groups_ = Groups{}; }
    bool SetGroupFlag(int32_t group, int32_t flag); // group 1 .. 9
    uint8_t GetGroupFlag(int32_t group) const; // 0 outside 1 .. 9
    // Keeps at most 8 characters.
    bool SetGroupName(int32_t group, const char* name);
    const char* GetGroupName(int32_t group) const; // null outside 1 .. 9
    void Backup() { backup_ = groups_; }
    void Restore() { groups_ = backup_; }

private:
    struct Groups {
        std::array<uint8_t, kGroupCount> flags{};
        std::array<std::array<char, kNameSize>, kGroupCount> names{};
    };

    static bool IsGroup(int32_t group) { return group >= 1 && group <= kGroupCount; }

    Groups groups_;
    Groups backup_;
};
