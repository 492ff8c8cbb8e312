#pragma once
// Whether a file is a TrueType or OpenType font by its first four bytes
// (00 01 00 00, "OTTO", "true" or a "ttcf" collection); the check that a
// downloaded font passes before it replaces the installed one.
#include <QString>

bool HasFontSignature(const QString& path);
