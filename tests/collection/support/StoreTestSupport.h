#pragma once
// Shared set-up of the collection tests: an empty store, default settings,
// a fixed clock (2024-05-15 14:00), the en_US locale with the long date
// format "MMMM d, yyyy", "." as decimal point,
// and the program's folders inside a private temporary tree.
#include "tests/support/TempTree.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a default record with a title; returns its index.
    int AddMovie(const QString& title);
    // Adds a collection to the side lists; returns its position.
    int AddCollection(const QString& name, qint32 id, const QString& sortName = QString());
    // Points the current database at the first database (0) or the named one.
    void SwitchToDatabase(const QString& name);
    QString DataFolder() const;

    std::unique_ptr<TempTree> tree;

private:
    QList<QByteArray> savedEnvironment;
};
