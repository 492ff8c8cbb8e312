#pragma once
// Skin folders: each sub-folder of "skins" in the program's resources is a
// skin named after the folder. It may hold a colour file "<name>.ini" that
// sets eight of the colour settings, "default.jpg" (the picture of a missing
// cover) and the toolbar's icon files. Skin files come from outside: names
// must be plain folder names, files are read only when they are regular
// files of a bounded size, and names compare without case as they do where
// skins are made.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

struct AppSettings;

// The resources folder + "/skins".
QString SkinsFolder();

// The skins found there, sorted by name without case; at most
// MaxSkinCount, only folders whose names are plain names.
inline constexpr int MaxSkinCount = 500;
QStringList ListSkinNames();

// The skin's folder; empty when the name is not a plain folder name or no
// such folder exists.
QString SkinFolder(const QString& skin);

// The path of a file in the skin's folder whose name equals fileName
// without regard to case (the exact name first); empty when there is none
// or it is not a regular file.
QString FindSkinFile(const QString& skin, const QString& fileName);

// The eight keys of a colour file and the settings they set, in the order
// in which they are applied.
struct SkinColourKey
{
    const char16_t* key;
    int AppSettings::*setting;
};
extern const std::array<SkinColourKey, 8> SkinColourKeys;

// The colour of a key in a colour file's text: found as plain text
// anywhere (case counts, the first place wins), then the nine characters
// after it without blanks and "=" read as RRGGBB; each pair stops at its
// first character that is no hexadecimal digit. A colour reference (red +
// 256 x green + 65536 x blue); none when the key does not occur. Since the
// search is plain, a key inside a longer one ("Selection" in
// "SelectionText") reads the longer key's entry when that comes first.
std::optional<int> SkinColourValue(QStringView text, QStringView key);

// Reads "<skin>/<skin>.ini" (FF FE: UTF-16 little-endian, else UTF-8 with or
// without its mark; at most MaxSkinColourFileBytes). False when the skin or
// the file is missing, too large or not a regular file.
inline constexpr qint64 MaxSkinColourFileBytes = 64 * 1024;
bool ReadSkinColourFile(const QString& skin, QString& text);

// Sets each of the eight settings whose key the text holds; returns how many.
int ApplySkinColours(QStringView text, AppSettings& settings);

// Copies the skin's "default.jpg" over "default.jpg" in the covers folder,
// replacing it; only a regular file that decodes as a picture is copied, and
// the covers folder's own file is never written through a link. False, with
// the old file left, otherwise.
bool CopySkinDefaultCover(const QString& skin, const QString& coversFolder);

// Deletes "default.jpg" of the covers folder; a missing file is no error.
void DeleteSkinDefaultCover(const QString& coversFolder);
