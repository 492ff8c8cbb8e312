#pragma once
// The "#version" line of the update script, read alike by the catalogue
// (what it offers) and the updater (what it refuses to install over a newer
// program): the first line that begins with "#version", the text between
// the next two double quotes, which holds the version times 100 in decimal
// digits ("541" for 5.41), blanks around it allowed.
#include <QString>
#include <QStringView>

// The version times 100; -1 when the script has no version line, or its
// value is not plain digits within the int range ("5.41" is the other unit
// and would be read a hundred times too small, so it is no version).
int ReadScriptVersion(QStringView script);
