#include "collection/BookshelfBackground.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/TextFileHelpers.h"
#include "collection/BuiltInPictures.h"
#include "collection/TextUtilities.h"
#include "vocabulary/OtherTables.h"

#include <QFileInfo>

namespace {
int Colour(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

int Colour(const RgbColor& rgb)
{
    return Colour(rgb.red, rgb.green, rgb.blue);
}

int HexPair(const QString& text, int start)
{
    int value = 0;
    for (int i = start; i < start + 2 && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16 + digit;
    }
    return value;
}

// The decimal number made of the digits at the start of the text; 0 for none.
int LeadingDigits(const QString& text)
{
    int length = 0;
    while (length < text.size() && length < 9 && text[length] >= QChar('0') && text[length] <= QChar('9'))
        ++length;
    return TextToInt(text.left(length));
}

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

void LoadBuiltInStyle(BookshelfBackground& background, int style)
{
    background.picture = LoadBuiltInPicture(BookshelfImageIds[static_cast<std::size_t>(style)].toString());
    background.scrollBarColour = Colour(BookshelfScrollBarBackgrounds[static_cast<std::size_t>(style)]);
    background.scrollThumbColour = Colour(BookshelfScrollThumbColors[static_cast<std::size_t>(style)]);
}
} // namespace

BookshelfBackground& TheBookshelfBackground()
{
    static BookshelfBackground background;
    return background;
}

int ParseHexColour(const QString& text)
{
    return Colour(HexPair(text, 0), HexPair(text, 2), HexPair(text, 4));
}

QString FindUserStyleFolder(const QString& name)
{
    if (!IsPlainName(name))
        return {};
    for (const QString& backgrounds :
         {GetBackgroundsFolder(), GetDataFolder() + QStringLiteral("/Backgrounds")}) {
        const QString folder = backgrounds + QLatin1Char('/') + name;
        if (QFileInfo(folder + QLatin1Char('/') + name + QStringLiteral(".jpg")).isFile())
            return folder;
    }
    return {};
}

bool LoadBookshelfBackground()
{
    BookshelfBackground& background = TheBookshelfBackground();
    AppSettings& settings = Settings();
    const int style = settings.BookShelfStyle;
    if (style >= 0 && style < static_cast<int>(BookshelfImageIds.size())) {
        LoadBuiltInStyle(background, style);
        return true;
    }
    const QString name = settings.CustomBackground;
    const QString folder = FindUserStyleFolder(name);
    if (folder.isEmpty())
        return false;
    Picture picture;
    if (!picture.LoadAs(folder + QLatin1Char('/') + name + QStringLiteral(".jpg"), PictureFormat::Jpeg)) {
        settings.BookShelfStyle = 0;
        background.picture = LoadBuiltInPicture(BookshelfImageIds[0].toString());
        return true;
    }
    background.picture = picture;
    settings.CustomBackgroundOffset = 0;
    background.labelBackgroundColour = Colour(20, 20, 20);
    background.labelTextColour = Colour(192, 192, 192);
    QString ini;
    if (!ReadTextFile(folder + QLatin1Char('/') + name + QStringLiteral(".ini"), ini))
        ini.clear();
    const auto valueAfter = [&ini](const char* key) -> std::optional<QString> {
        const QString pattern = QLatin1String(key);
        const int at = ini.indexOf(pattern);
        if (at < 0)
            return std::nullopt;
        return ini.mid(at + pattern.size());
    };
    if (const auto offset = valueAfter("LabelOffset="))
        settings.CustomBackgroundOffset = LeadingDigits(*offset);
    if (const auto colour = valueAfter("LabelBackgroundColor="))
        background.labelBackgroundColour = ParseHexColour(colour->left(6));
    if (const auto colour = valueAfter("LabelTextColor="))
        background.labelTextColour = ParseHexColour(colour->left(6));
    const auto scrollBar = valueAfter("ScrollBarBackgroundColor=");
    background.scrollBarColour = scrollBar ? ParseHexColour(scrollBar->left(6)) : Colour(43, 43, 43);
    const auto thumb = valueAfter("ScrollThumbColor=");
    background.scrollThumbColour = thumb ? ParseHexColour(thumb->left(6)) : Colour(164, 164, 164);
    return true;
}
