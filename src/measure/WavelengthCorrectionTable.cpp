/*
 * Keeps a sorted list of correction points in two parallel arrays. Load replaces the whole list,
 * SetPoint changes or inserts one point, and both keep the wavelengths strictly rising, which the
 * binary searches here and in Lookup rely on.
 */
#include "measure/WavelengthCorrectionTable.h"

#include <functional>

namespace {

bool CorrectionWavelengthsRise(const int32_t* wavelengths, int32_t n)
{
    // Searches for a neighbouring pair that is equal or falling; 800, 900, 900 fails, while a
    // single point passes.
    return std::adjacent_find(wavelengths, wavelengths + n, std::greater_equal<int32_t>()) == wavelengths + n;
}

} // namespace

void WavelengthCorrectionTable::Reset()
{
    *this = WavelengthCorrectionTable{};
    count = 2;
    wavelengths[0] = kLowestWavelength;
    wavelengths[1] = kHighestWavelength;
}

bool WavelengthCorrectionTable::Load(int32_t n, const int32_t* x, const int32_t* y)
{
    if (n <= 0 || n > kCapacity || x == nullptr || y == nullptr || !CorrectionWavelengthsRise(x, n)) {
        return false;
    }
    // This clears both arrays first, so x and y must not point into this table.
    Reset();
    count = n;
    std::copy(x, x + n, wavelengths);
    std::copy(y, y + n, values);
    return true;
}

bool WavelengthCorrectionTable::IsValid() const
{
    return count > 0 && count <= kCapacity && CorrectionWavelengthsRise(wavelengths, count);
}

bool WavelengthCorrectionTable::SetPoint(int32_t nm, int32_t value)
{
    if (nm < kLowestWavelength || nm > kHighestWavelength) {
        return false;
    }
    int32_t* end = wavelengths + count;
    int32_t* place = std::lower_bound(wavelengths, end, nm);
    const std::ptrdiff_t i = place - wavelengths;
    if (place != end && *place == nm) {
        values[i] = value;
        return true;
    }
    if (count == kCapacity) {
        return false;
    }
    // Both arrays shift by one from the back, so no entry is overwritten before it moves: 1310 put
    // into 800, 1700 moves 1700 to index 2 and takes index 1.
    std::copy_backward(place, end, end + 1);
    std::copy_backward(values + i, values + count, values + count + 1);
    wavelengths[i] = nm;
    values[i] = value;
    ++count;
    return true;
}
