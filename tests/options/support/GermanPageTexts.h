#pragma once
// German wording of the texts of the General, Startup and Bookshelf pages,
// as a translation file gives them: mostly longer than the English.
#include <QString>
#include <QVector>
#include <utility>

const QVector<std::pair<int, QString>>& GermanPageTexts();
