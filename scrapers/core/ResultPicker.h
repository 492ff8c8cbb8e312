#pragma once
// The search-result picker as the scrapers see it: the rows of one search
// and what the user chose. The window that shows them belongs to a widget
// part; a scraper only holds this interface, and runs it on the thread that
// calls ChooseResult (the window itself goes to the user-interface thread).
#include <QString>
#include <QStringList>

#include <vector>

struct PickerRow {
    QString title, imageUrl, year, description, footer, subtitle;
};

struct PickerRequest {
    QString query;
    QString fileName;
    bool withSkip = false;
    int stored = 0;        // kept for the caller, read nowhere
    bool folder = false;   // the file line names a folder
    bool theMovieDb = false; // TheMovieDb wording in the heading
    QString sourceName;      // another source named in the heading in IMDb's place (empty: none)
    bool person = false;   // the rows are people (their placeholder picture)
    std::vector<PickerRow> rows;
};

// End codes of a pick.
enum PickerEnd : int { PickerChosen = 1, PickerCancelled = 2 };

struct PickerAnswer {
    int endCode = PickerCancelled; // 1 chosen, 2 cancelled, anything else: search again
    int selectedRow = -1;
    QString searchText; // the edited search text, for a new search
};

class ResultPicker
{
public:
    virtual ~ResultPicker() = default;
    virtual PickerAnswer Pick(const PickerRequest& request) = 0;
};
