#pragma once
// The texts inside one value of a database file. In the object form a value
// carries the tag escapes ("<DQ>" ...) and backslash-u escapes; it is cut at
// its separator first and each sub-field is then unescaped and decoded, so
// that an escaped separator inside a text stays part of it. In the sectioned
// form the lines are taken as they stand.
#include <QChar>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// The whole value with the tag escapes reversed (object form).
QString ValueUnescaped(QStringView value, bool escaped);
// An unescaped text with its backslash-u escapes decoded (object form).
QString ValueDecoded(QString unescaped, bool escaped);
// Both: the text of a whole value.
QString ValueText(QStringView value, bool escaped);

class ValueFields
{
public:
    ValueFields(QStringView value, QChar separator, bool escaped);

    // Sub-field n from 0; empty when the value has fewer.
    QStringView Raw(int n) const;
    QString Unescaped(int n) const;
    QString Text(int n) const;
    // The leading decimal (or hexadecimal) number of sub-field n; 0 for none.
    qint32 Number(int n) const;
    qint32 Hex(int n) const;

private:
    QVarLengthArray<QStringView, 24> m_fields; // no allocation for the usual values
    bool m_escaped;
};
