#pragma once
// The "Collections" page of the options sheet (dialog 17462): the
// collections that group movies (a film series, a box set), sorted by name,
// with their names, sort strings and ids; adding and removing them; their
// pictures (thumbnail with poster, and backdrop) from a file or the
// clipboard; and whether the main window shows collections. Controls carry
// their numbers (GetDlgItem).
//
// Every change goes straight into the store's collection list and marks
// the database modified; only the user's typing in the name and sort-string
// edits changes a collection. Removing a collection asks first. "Show
// collections." reaches its setting whenever the page reads its controls.
#include "ui/COptionsPage.h"

#include <QString>
#include <functional>

class CFancyTab;
class QLabel;
class QListWidget;

class CCollectionsOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdList = 1069,
        IdAdd = 33002,
        IdRemove = 3,
        IdNameLabel = 1398,
        IdName = 1393,
        IdSortLabel = 1399,
        IdSort = 1394,
        IdIdLabel = 65003,
        IdId = 1355,
        IdTabStrip = 1012,
        IdThumbnail = 1028,
        IdBackdrop = 1029,
        IdBrowse = 1068,
        IdClipboard = 1002,
        IdRemovePicture = 1073,
        IdShowCollections = 1006,
    };
    enum Tab : int { ThumbnailTab = 0, BackdropTab = 1 };

    // Picks a picture file to open; empty when cancelled.
    using PictureChooser = std::function<QString(QWidget* parent)>;

    explicit CCollectionsOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

    void SetPictureChooser(PictureChooser chooser) { m_choosePicture = std::move(chooser); }

    void OnAdd();
    void OnRemove();
    void OnBrowse();
    void OnClipboard();
    void OnRemovePicture();
    void SelectTab(int tab);

    // The position in the store's collection list of the selected row; -1
    // without one.
    int SelectedCollection() const;
    // The picture files of a collection id.
    static QString ThumbnailFile(qint32 id);
    static QString PosterFile(qint32 id);
    static QString BackdropFile(qint32 id);

protected:
    void OnInitPage() override;

private:
    QListWidget* List() const;
    void FillList(int selectPosition);
    void OnSelectionChanged();
    void OnNameTyped(const QString& text);
    void OnSortTyped(const QString& text);
    void ShowPictures(qint32 id);
    void SavePicture(const QImage& image);
    void UpdatePictureButtons();
    void StoreShowCollections();

    CFancyTab* m_tabs = nullptr;
    QLabel* m_thumbnail = nullptr;
    QLabel* m_backdrop = nullptr;
    PictureChooser m_choosePicture;
    int m_tab = ThumbnailTab;
    bool m_hasThumbnail = false;
    bool m_hasBackdrop = false;
};
