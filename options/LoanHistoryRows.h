#pragma once
// The rows of the loan-history list, read from a movie's loan text (see
// collection/LoanTexts.h): the current loan first when the text does not
// begin with "|", then every history entry; empty entries give no row.
#include <QString>
#include <QVector>

struct LoanHistoryRow
{
    QString name;
    QString loaned;   // shown date
    QString returned; // shown date, "Not yet returned." or "Unknown."
    QString duration; // elapsed time, "Unknown." or empty for the current loan
};

QVector<LoanHistoryRow> LoanHistoryRows(const QString& loanText);
