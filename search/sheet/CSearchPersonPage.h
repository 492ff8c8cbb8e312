#pragma once
// The pages that search by a person: actors, characters, directors, writers
// and soundtrack composers. The user types a name or picks one from the
// people of the current movie (SearchCurrentMovie) on the left or from all
// people of that kind on the right. The right-hand list is built in the
// background while the page is shown ("Populating..." meanwhile), plain or
// family name first as the shared setting SortOnFamilyName says; a page
// whose list was built in the other form builds it again when it is shown.
#include "search/sheet/CSearchPage.h"
#include "search/sheet/PersonListFill.h"

class PersonListModel;
class QCheckBox;
class QListView;
class QListWidget;

struct PersonPageKind
{
    enum Person { Actors, Characters, Directors, Writers, Composers };
    int captionNumber;
    qint32 type;
    Person person;
    bool exactMatch = false;        // "Exact match": set by a pick, written as flags
    bool sortOnFamilyName = false;  // "Sort on family name"
    bool placeholderOnOpen = true;  // else the list stays empty until the first fill ends
    bool typingClearsExact = false; // typing in the edit clears "Exact match"
    bool takesEmptyRows = false;    // a picked row with no text empties the edit
    int currentLabelId, currentLabelText;
    const char16_t* currentCaption;
    int allLabelId, allLabelText;
    const char16_t* allCaption;
};

class CSearchPersonPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int ExactMatchId = 1188;
    static constexpr int SortOnFamilyNameId = 1005;
    static constexpr int CurrentMovieListId = 1138;
    static constexpr int AllPeopleListId = 1140;

    explicit CSearchPersonPage(const PersonPageKind& kind, QWidget* parent = nullptr);
    ~CSearchPersonPage() override;

    bool OnSetActive() override;
    SearchRequest ComposeRequest() const override;

    const PersonListModel* AllPeople() const { return m_model; }
    // A fill was started and has not ended yet.
    bool IsFilling() const { return m_fill.IsPending(); }

signals:
    // The all-people list shows a finished fill.
    void listFilled();

protected:
    void BuildControls(QVBoxLayout* layout) override;
    QLineEdit* FocusEdit() const override { return m_edit; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillCurrentMovieList();
    void ShowPopulating();
    void StartFill();
    void Refill();
    void OnSortClicked();
    void OnCurrentMoviePicked();
    void OnAllPeoplePicked();
    void TakePick(const QString& name);
    void SetSearchText(const QString& text);

    PersonPageKind m_kind;
    bool m_lastFillFamilyNameFirst;
    bool m_settingText = false;
    TextArray m_storedNames; // the names the current fill was built from
    QLineEdit* m_edit = nullptr;
    QCheckBox* m_exactBox = nullptr;
    QCheckBox* m_sortBox = nullptr;
    QListWidget* m_currentList = nullptr;
    QListView* m_allList = nullptr;
    PersonListModel* m_model = nullptr;
    PersonListFill m_fill; // joined first on destruction
};

class CSearchActorsPage : public CSearchPersonPage
{
public:
    CSearchActorsPage();
};
class CSearchCharactersPage : public CSearchPersonPage
{
public:
    CSearchCharactersPage();
};
class CSearchDirectorsPage : public CSearchPersonPage
{
public:
    CSearchDirectorsPage();
};
class CSearchWritersPage : public CSearchPersonPage
{
public:
    CSearchWritersPage();
};
class CSearchComposersPage : public CSearchPersonPage
{
public:
    CSearchComposersPage();
};
