#pragma once
// The pages that pick rows of a list: collections, tags, versions,
// borrowers, TV-series states, audio stream types, video codecs, countries, certifications
// and media. Rows are light green and white, sorted by
// their text (the system's collation) unless the list keeps its order, the
// first one selected when the page opens; the version list takes one row,
// the others several.
#include "search/sheet/CSearchPage.h"

#include <QList>
#include <utility>

class QListWidget;

class CSearchListPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int ListId = 1069;
    static constexpr int HintId = 1417;

    using Row = std::pair<QString, int>; // shown text, item data
    // The selected rows' data (or texts), top to bottom.
    QList<int> SelectedData() const;
    QStringList SelectedTexts() const;

protected:
    enum Option { Several = 0, SingleSelection = 1, Hint = 2, Unsorted = 4 };
    CSearchListPage(int captionNumber, int options);
    virtual QList<Row> Rows() const = 0;
    void BuildControls(QVBoxLayout* layout) override;

private:
    int m_options;
    QListWidget* m_list = nullptr;
};

// Text: the id of the top selected collection, "0" when none.
class CSearchCollectionsPage : public CSearchListPage
{
public:
    CSearchCollectionsPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Text: the selected tag ids joined by ",".
class CSearchTagsPage : public CSearchListPage
{
public:
    CSearchTagsPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: the edition names and the named custom versions (17 to 26). Text:
// the selected version's number, empty when none.
class CSearchVersionPage : public CSearchListPage
{
public:
    CSearchVersionPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: every borrower once (exact comparison, without the loan date).
// Text: the selected borrowers joined by "|".
class CSearchLoanedPage : public CSearchListPage
{
public:
    CSearchLoanedPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: the five states in their fixed order. Text: the row of the first
// selected state, "-1" when none.
class CSearchTVSeriesStatusPage : public CSearchListPage
{
public:
    CSearchTVSeriesStatusPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: "<Not specified>" and the video codecs. Text: one letter per
// selected codec, 'A' plus its index.
class CSearchCodecsPage : public CSearchListPage
{
public:
    CSearchCodecsPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: every distinct country of the collection, in display form. Text:
// the selected countries joined by "|".
class CSearchCountryPage : public CSearchListPage
{
public:
    CSearchCountryPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: every distinct certification as stored. Text: the selected ones
// joined by "|".
class CSearchCertificationPage : public CSearchListPage
{
public:
    CSearchCertificationPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: the media types but "Unknown". Text: the selected types' numbers
// joined by "|".
class CSearchMediumPage : public CSearchListPage
{
public:
    CSearchMediumPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};

// Rows: the audio formats but "unknown" and the second "PCM". Text: the
// selected formats' code letters.
class CSearchAudioStreamTypesPage : public CSearchListPage
{
public:
    CSearchAudioStreamTypesPage();
    SearchRequest ComposeRequest() const override;

protected:
    QList<Row> Rows() const override;
};
