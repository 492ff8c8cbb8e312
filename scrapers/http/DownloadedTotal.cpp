#include "scrapers/http/DownloadedTotal.h"

#include <atomic>

namespace {
std::atomic<qint64> total{0};
}

double DownloadedTotal()
{
    return double(total.load());
}

void AddToDownloadedTotal(qint64 amount)
{
    if (amount > 0)
        total += amount;
}
