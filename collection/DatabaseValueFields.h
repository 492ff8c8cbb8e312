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

class RepeatedTexts;

// Whether a value may hold a tag or backslash-u escape (or "<br/>"): most
// values hold none and are taken as they stand.
bool ValueMayHoldEscapes(QStringView value);
// The whole value with the tag escapes reversed (object form).
QString ValueUnescaped(QStringView value, bool escaped);
// Whether the value with its tag escapes reversed is the text, or begins
// with the character; a value without a tag is not copied for it.
bool ValueUnescapedIs(QStringView value, bool escaped, QLatin1StringView text);
bool ValueUnescapedStartsWith(QStringView value, bool escaped, QChar c);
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
    bool UnescapedIs(int n, QLatin1StringView text) const;
    bool UnescapedStartsWith(int n, QChar c) const;
    QString Text(int n) const;
    // Text(n), the table's copy of it when the table holds one: for texts
    // that many records repeat.
    QString Text(int n, RepeatedTexts& repeated) const;
    // The leading decimal (or hexadecimal) number of sub-field n; 0 for none.
    qint32 Number(int n) const;
    qint32 Hex(int n) const;

private:
    QVarLengthArray<QStringView, 24> m_fields; // no allocation for the usual values
    bool m_escaped = false; // the value is escaped and some sub-field may hold an escape
};
