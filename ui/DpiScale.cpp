/*
 * Keeps one process-wide factor in an atomic, so threads can read it while another sets it.
 */
#include "ui/DpiScale.h"

#include <atomic>

namespace {
std::atomic<double> factor{1.0};
}

double DpiFactor()
{
    return factor.load();
}

int DivideByDpi(double n)
{
    return static_cast<int>(n / DpiFactor());
}

void SetDpiFactor(double value)
{
    // NaN fails this comparison too, so the stored divisor is always positive.
    factor.store(value > 0 ? value : 1.0);
}
