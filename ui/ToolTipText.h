#pragma once
// Text for Qt's standard tooltips shown exactly as given: markup in a
// title or a server's answer is escaped, never rendered; long texts wrap.
#include <QString>

QString PlainToolTip(const QString& text);
