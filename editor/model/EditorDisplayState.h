#pragma once
// What the movie editor shows besides its fields, worked out from the
// record model alone: which controls are enabled, shown or read-only, the
// captions that follow the fields, the window caption, the link row and the
// six slots of the cast strip. The window applies the state to its widgets
// after every command; computing it stores nothing.
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class MovieEditorModel;

// What the state depends on beyond the model: the tab, files on disk and
// the picture flags.
struct EditorDisplayInputs
{
    int tab = 0;                 // 0 Movie Details, 1 Cast, 2 Additional Info, 3 Images
    bool locationExists = false; // the location names an existing file or folder
    bool mediaInfoExists = false; // the MediaInfo program of the settings exists
    int slotCount = 0;           // movie slots of the collection
    bool coverIsDefault = true;
    bool noBackdrop = true;
    bool windowExists = true;    // the backdrop buttons follow only then
    int firstVisibleCast = 0;

    // The inputs as the files and the store give them now.
    static EditorDisplayInputs Probe(const MovieEditorModel& model, int tab);
};

struct ControlDisplay
{
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<bool> readOnly;
    std::optional<QString> text;
};

enum class WebSource { Imdb, Tmdb };

struct CastSlotDisplay
{
    bool visible = false;      // name, character and photo shown
    bool isMember = false;     // a cast member stands here (hand cursor)
    QString name;
    QString character;
    QString idText;            // "nm…", "tmdb-…" or empty
    QString photoKey;          // the photo file's name without ".jpg"
    bool webButtonVisible = false;
    WebSource webSource = WebSource::Imdb;
    QString webTooltip;
};

// The link buttons of the movie page, the review site, the trailer and the
// web link, in their order from right to left.
inline constexpr std::array<int, 4> LinkRowButtons = {128, 138, 130, 139};

struct EditorDisplayState
{
    QHash<int, ControlDisplay> controls;
    QString windowCaption;
    bool barcodeMode = false;
    QString metascoreAddress;
    bool imdbBarGreen = false;
    bool userBarClickable = true;
    WebSource moviePageSource = WebSource::Imdb;
    QString moviePageTooltip;
    QString trailerPicture; // resource name of the trailer button's picture
    QString trailerTooltip;
    std::array<bool, 4> linkRowShown{}; // by LinkRowButtons
    int firstVisibleCast = 0;
    std::array<CastSlotDisplay, 6> castSlots;
    bool castScrollEnabled = false;

    bool Enabled(int id) const { return controls.value(id).enabled.value_or(true); }
    bool Visible(int id) const { return controls.value(id).visible.value_or(true); }
    bool ReadOnly(int id) const { return controls.value(id).readOnly.value_or(false); }
    QString Text(int id) const { return controls.value(id).text.value_or(QString()); }
};

EditorDisplayState ComputeEditorDisplay(const MovieEditorModel& model, const EditorDisplayInputs& inputs);

// The places of the link buttons: their rectangles as laid out at opening
// (in LinkRowButtons order) and which are shown; the shown ones stand in one
// row from the movie-page button leftwards, 5 pixels apart. Sizes are kept.
std::array<QRect, 4> PlaceLinkRow(const std::array<QRect, 4>& atOpening, const std::array<bool, 4>& shown);

// The controls that the lock disables, and the edits it makes read-only.
const std::vector<int>& LockedControls();
const std::vector<int>& ReadOnlyWhenLockedEdits();
