#pragma once
// The overview levels a project keeps per measured trace: a level count and
// 250 levels, -1 meaning no level.

#include <array>
#include <cstddef>
#include <cstdint>

class COverviewLevelSet {
public:
    static constexpr int32_t kMaxLevels = 250;
    static constexpr int32_t kNoLevel = -1;
    using Levels = std::array<int32_t, kMaxLevels>;

    // Count 250, every level -1.
    void Clear();
    bool SetLevelCount(int32_t count); // 2 .. 250
    int32_t GetLevelCount() const { return count_; }
    // The shared read-only levels of a trace without data: 250 times -1.
    static const int32_t* EmptyLevels();

protected:
    // Both refuse a null source and counts outside 1 .. 250; the levels
    // past count keep their values.
    bool StoreLevels(const int32_t* source, int32_t count);
    // 16-bit levels widened by zero extension; with mapNoLevel 65535 (the
    // 16-bit form of -1) becomes -1 again.
    bool StoreLevels16(const uint16_t* source, int32_t count, bool mapNoLevel);
    const int32_t* OwnLevels() const { return levels_.data(); }

private:
    static bool IsLevelSpan(const void* source, int32_t count) { return source != nullptr && count >= 1 && count <= kMaxLevels; }

    int32_t count_ = kMaxLevels;
    Levels levels_ = MakeEmpty();

    static constexpr Levels MakeEmpty()
    {
        Levels levels{};
        levels.fill(kNoLevel);
        return levels;
    }
};
