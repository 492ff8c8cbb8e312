#pragma once
// The "Title Sorting" page of the options sheet (dialog 12401): the list of
// title prefixes (leading articles such as "The"), whether sorting on title
// ignores them, whether fetched titles get their prefix moved behind the
// rest, and a job that rewrites every title of the collection that way.
// Controls carry their numbers (GetDlgItem).
//
// Add, Remove and Default change the prefix list at once, in the settings
// and in the store, however the sheet closes; the two boxes reach their
// settings only through StoreSettings.
#include "ui/COptionsPage.h"

#include <QStringList>

class QListWidget;

class CTitleSortingOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdGroup = 1186,
        IdIgnorePrefix = 1168,
        IdPrefixesLabel = 1187,
        IdPrefixList = 1069,
        IdPrefixEdit = 1184,
        IdAdd = 1176,
        IdRemove = 1177,
        IdDefault = 1178,
        IdFixPrefix = 1169,
        IdUpdateAll = 1315,
    };

    explicit CTitleSortingOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    void OnAdd();
    void OnRemove();
    void OnDefault();
    // Moves the prefix of every title to the end when "move known prefixes"
    // is checked on the page, back to the front when not; tells how many
    // titles changed.
    void OnUpdateAll();

    // The rewrite over the store: the number of titles changed. Marks the
    // database modified and the views changed when any was.
    static int RewriteTitlePrefixes(bool moveToEnd);

protected:
    void OnInitPage() override;

private:
    QListWidget* List() const;
    void FillList(int select);
    void UpdateButtons();
};
