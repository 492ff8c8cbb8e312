#pragma once
// The pieces of the database file "kivo.dat" (version 80): a JSON-shaped
// UTF-16 text in which every value is a quoted text, five characters are
// written as tag escapes ("<DQ>", "<CB>", "<CCB>", "<SC>", "<SCB>") and the
// sub-fields of a movie key are joined by the character 30.
//
// Text that this form cannot carry as it stands is written so that it reads
// back unchanged (ProtectDbText): a backslash-u escape in the text itself,
// a "<" that begins one of the tags, the character 30, a lone CR or LF. The
// protection uses only JSON's backslash-u escapes, which every reader of the
// form decodes, so the file keeps its form.
#include <QString>
#include <QStringView>

namespace dbformat {
constexpr int kCurrentVersion = 80;
constexpr QChar kFieldSeparator = QChar(30);
constexpr QChar kRecordSeparator = QChar(29); // sectioned files only
inline const QString kCrLf = QStringLiteral("\r\n");
} // namespace dbformat

// What a text stands for, as far as its protection is concerned.
enum class DbTextKind {
    Plain,
    // plot and comments: CR LF is written as "<br/>", so a "<br/>" of the
    // text itself is protected too.
    LineBreaks,
    // Sub-field 0 of "title": the text "#A" reads as no title.
    Title,
    // The resolution: a text beginning with "@" reads as a table entry.
    Resolution,
    // The season: the text "0" reads as "!".
    Season,
    // The directors and the date added: a text beginning with "<" reads as empty.
    NoLeadingAngle,
    // The IMDb id: it shares its sub-field with the Top 250 place after a
    // vertical bar, and a leading "tt" is taken off when it is read.
    ImdbId,
};

// The text with everything protected that would not read back unchanged:
// a "u" after a backslash and before an upper-case hexadecimal digit becomes
// the escape of "u"; a "<" that begins "<DQ>", "<CB>", "<CCB>", "<SC>",
// "<SCB>" (or, for LineBreaks, "<br/>") becomes the escape of "<"; the
// characters 30, 29, CR and LF become their escapes; and the kind's own
// marker (see DbTextKind) has its first character escaped. Plain text is
// returned as it is.
QString ProtectDbText(QStringView text, DbTextKind kind = DbTextKind::Plain);

// The escaped value text with its enclosing double-quote characters: every
// double-quote character becomes "<DQ>", "{" "<CB>", "}" "<CCB>", "[" "<SC>"
// and "]" "<SCB>".
QString EscapeDbText(QStringView text);
// A double-quote character, the key, a double-quote character, ":" and one
// space. The key is not escaped.
QString JsonKeyText(QStringView key);
// level × 4 spaces, JsonKeyText(key) and EscapeDbText(value).
QString JsonPairText(QStringView key, QStringView value, int level);

// Appends the escaped value (EscapeDbText) to out.
void AppendEscapedDbText(QString& out, QStringView text);
// The same without the double quotes.
void AppendEscapedDbTextBody(QString& out, QStringView text);
// Appends what AppendEscapedDbText appends for ProtectDbText(text, kind),
// without the double quotes: a text that needs no protection in one pass,
// without a copy of its own.
void AppendProtectedEscapedDbText(QString& out, QStringView text, DbTextKind kind = DbTextKind::Plain);
// Appends level × 4 spaces and the pair to out.
void AppendJsonPair(QString& out, QStringView key, QStringView value, int level);

// "%d" of the value taken as signed 32-bit.
QString DbNumberText(quint32 value);
// "%02X" of the value: upper-case hexadecimal, at least two digits.
QString DbHexText(quint32 value);
// Append DbNumberText(value) and DbHexText(value) to out.
void AppendDbNumber(QString& out, quint32 value);
void AppendDbHex(QString& out, quint32 value);
