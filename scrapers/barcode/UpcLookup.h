#pragma once
// A product title for an EAN/UPC barcode from the barcode lookup service,
// and the count of requests the service still allows.
#include <QString>

#include <atomic>

class UpcLookup
{
public:
    // Only a code of 8 to 14 digits is looked up (anything else makes no
    // request). 1 when a title was found. The remaining requests are taken
    // from the "X-RateLimit-Remaining" header of every answer with status
    // 200, whatever its code.
    int Lookup(const QString& code);
    QString GetTitle() const { return m_title; }
    int GetRemainingRequests() const { return m_remainingRequests; }

    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

    static bool IsBarcodeText(const QString& code);

private:
    QString m_title;
    int m_remainingRequests = 0;
    const std::atomic<bool>* m_stop = nullptr;
};
