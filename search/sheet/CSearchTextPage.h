#pragma once
// The pages that take one typed value: title, number, comments, location,
// custom fields, IMDb / TheMovieDb id, EAN / UPC and the global search. A
// kind says which options a page has and which settings it remembers; the
// text is written exactly as typed.
#include "search/sheet/CSearchPage.h"

class QCheckBox;

struct SearchTextPageKind
{
    int captionNumber;
    qint32 type;
    bool matchOptions = false;     // "Match case" and "Match whole word" (shared settings)
    bool alternativeTitles = false; // "Also search in Alternative Titles."
    bool titleText = false;        // starts from and stores LastUsedTitleSearch
    bool globalText = false;       // starts from and stores LastUsedGlobalSearch
    bool folderButton = false;     // "..." opens a folder picker
    bool numberHint = false;       // the hint of the number forms
};

class CSearchTextPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int MatchCaseId = 1468;
    static constexpr int WholeWordId = 1469;
    static constexpr int AlternativeTitlesId = 1470;
    static constexpr int NumberHintId = 1106;
    static constexpr int FolderButtonId = 5;

    explicit CSearchTextPage(const SearchTextPageKind& kind, QWidget* parent = nullptr);

    SearchRequest ComposeRequest() const override;

protected:
    void BuildControls(QVBoxLayout* layout) override;
    void Remember() override;
    QLineEdit* FocusEdit() const override { return m_edit; }

private:
    void PickFolder();

    SearchTextPageKind m_kind;
    QString m_text;
    bool m_matchCase = false;
    bool m_wholeWord = false;
    bool m_alternative = false;
    QLineEdit* m_edit = nullptr;
    QCheckBox* m_matchCaseBox = nullptr;
    QCheckBox* m_wholeWordBox = nullptr;
    QCheckBox* m_alternativeBox = nullptr;
};

class CSearchTitlePage : public CSearchTextPage
{
public:
    CSearchTitlePage();
};
class CSearchNumberPage : public CSearchTextPage
{
public:
    CSearchNumberPage();
};
class CSearchCommentsPage : public CSearchTextPage
{
public:
    CSearchCommentsPage();
};
class CSearchLocationPage : public CSearchTextPage
{
public:
    CSearchLocationPage();
};
class CSearchCustomFieldsPage : public CSearchTextPage
{
public:
    CSearchCustomFieldsPage();
};
class CSearchIMDbPage : public CSearchTextPage
{
public:
    CSearchIMDbPage();
};
class CSearchEANUPCPage : public CSearchTextPage
{
public:
    CSearchEANUPCPage();
};
class CSearchGlobalPage : public CSearchTextPage
{
public:
    CSearchGlobalPage();
};
