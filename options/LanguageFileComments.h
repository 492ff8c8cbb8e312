#pragma once
// The translators' tool behind the About page's hidden button: a language
// file ("*.lng") with its comments taken out, the file itself kept as a
// ".bak" copy beside it.
#include <QString>

// The text without comments, line by line (lines end at CR LF): a line that
// begins with "##" is dropped; a line that does not begin with ";" loses
// every "->"; a line holding "//" is cut before the first "//" and trimmed.
// Each kept line ends with CR LF.
QString StripLanguageFileComments(const QString& text);

// The copy kept of a language file: its ".lng" end replaced by ".bak" (any
// other name gets ".bak" appended).
QString LanguageFileBackupPath(const QString& path);

// Copies the file to its backup path (replacing an older copy), then writes
// the stripped text over it as UTF-16 with a byte-order mark. False, with
// the file untouched, when it cannot be read or the copy cannot be made.
bool StripLanguageFileCommentsInFile(const QString& path);
