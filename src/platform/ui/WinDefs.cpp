/*
 * Computes in 64 bits so a * b cannot overflow, and rounds by adding half the divisor's magnitude
 * before dividing magnitudes: MulDiv(7, 1, 2) is 4 and MulDiv(-7, 1, 2) is -4.
 */
#include "platform/ui/WinDefs.h"

#include <cstdint>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t half = (c < 0 ? -c : c) / 2;
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}
