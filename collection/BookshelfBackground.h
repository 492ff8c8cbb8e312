#pragma once
// The bookshelf's background picture and the colours of its label strip and
// scroll bar: one of four built-in styles, or a style folder of the user's
// ("<name>/<name>.jpg" with "<name>.ini") in the Backgrounds folder of the
// program's resources or of the data folder. User-interface thread.
#include "platform/picture/Picture.h"

#include <QString>

struct BookshelfBackground
{
    Picture picture;
    // Colour references, red in the low byte.
    int labelBackgroundColour = 20 | (20 << 8) | (20 << 16);
    int labelTextColour = 192 | (192 << 8) | (192 << 16);
    int scrollBarColour = 43 | (43 << 8) | (43 << 16);
    int scrollThumbColour = 164 | (164 << 8) | (164 << 16);
};

// The one process-wide background, shared with the bookshelf view.
BookshelfBackground& TheBookshelfBackground();

// Loads the style of the setting BookShelfStyle (4 and above: the folder
// named by CustomBackground) and sets the colours; a user style also sets
// CustomBackgroundOffset from its "LabelOffset=". False, with nothing
// changed, when the user style's picture file does not exist or its name is
// not a plain folder name; a picture that does not decode selects style 0.
bool LoadBookshelfBackground();

// "RRGGBB" as a colour reference (red + green * 256 + blue * 65536); each
// pair stops at its first character that is no hexadecimal digit.
int ParseHexColour(const QString& text);

// The folder of a user style, empty when the name is not a plain folder name
// or no Backgrounds folder holds it.
QString FindUserStyleFolder(const QString& name);
