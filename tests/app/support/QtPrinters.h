#pragma once
// Readable GoogleTest output for Qt values: include before comparing them.
#include <QString>
#include <QStringList>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& list, std::ostream* out);
