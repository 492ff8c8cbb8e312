#pragma once
// The pages of the options sheet by page index: the index is the order of
// the tree and what "Last Options Page" stores. Each page is made the first
// time the sheet shows it.
#include <QVector>
#include <functional>

class CPropertyPage;
class QWidget;

inline constexpr int OptionsPageCount = 26;

enum OptionsPageIndex : int
{
    GeneralPage = 0,
    StartupPage = 1,
    BookshelfPage = 2,
    BatchUpdatePage = 3,
    DataSourcesPage = 4,
    MediaInfoPage = 5,
    ExportPrintingPage = 6,
    FileImportPage = 7,
    InitialValuesPage = 8,
    SkinsPage = 9,
    ColumnsPage = 10,
    BackupsPage = 11,
    DatabasePage = 12,
    CustomPropertiesPage = 13,
    LoanTrackingPage = 14,
    InternetPage = 15,
    ThumbnailsPage = 16,
    TitleSortingPage = 17,
    CollectionsPage = 18,
    RenameMediaPage = 19,
    MediaFilesPage = 20,
    AdultContentPage = 21,
    StatisticsPage = 22,
    WhatsNewPage = 23,
    LoggingPage = 24,
    AboutPage = 25,
};

struct OptionsPageInfo
{
    int captionText; // the tree caption's text number
    int icon;        // the tree icon's number (OptionsTreeIcon)
};

// The page's caption and icon; index 0 to OptionsPageCount - 1.
const OptionsPageInfo& GetOptionsPageInfo(int index);

// What the pages are given by the main window.
struct OptionsPageContext
{
    // The selected rows of the main list, in row order (the batch update's
    // and the renaming's scope "selected movies").
    QVector<int> selectedRows;
    // Runs the Swap Movies dialog over the page (Database page); when it
    // returns true records were swapped.
    std::function<bool(QWidget* parent)> runSwapDialog;
    // Saves the collection as the main window does (asking before it
    // replaces a main file that could not be read at load); true when saved.
    // The Database page's jobs save through it at once.
    std::function<bool()> saveCollection;
};

// A new page for the index; null outside 0 to OptionsPageCount - 1.
CPropertyPage* CreateOptionsPage(int index, const OptionsPageContext& context);
