#pragma once
// The frame that every page of the search sheet shares: a heading
// ("Search by" and the criterion) and the search picture above the page's
// own controls. The controls are built the first time the page is shown;
// when the sheet is confirmed, a page that was never shown, or that is not
// the active page, writes nothing, and the active page writes the whole
// request (type, text and flags) and its remembered settings.
#include "search/SearchRequest.h"
#include "ui/CPropertyPage.h"

class CHeaderControl;
class QAbstractItemView;
class QLineEdit;
class QVBoxLayout;

class CSearchPage : public CPropertyPage
{
    Q_OBJECT
public:
    // Control numbers of the frame.
    static constexpr int HeaderId = 1324;
    static constexpr int PictureId = 1306;
    static constexpr int SearchTextId = 1141;

    // captionNumber: the criterion's text, shown stripped in the tree and
    // in the heading; plainHeader drops "Search by".
    explicit CSearchPage(int captionNumber, bool plainHeader = false, QWidget* parent = nullptr);

    int CaptionNumber() const { return m_captionNumber; }
    bool IsCreated() const { return m_created; }
    // Builds the controls unless they exist (the sheet does it on first show).
    void EnsureCreated();

    bool OnSetActive() override;
    bool OnApply() override;

    // The request the page's controls describe now.
    virtual SearchRequest ComposeRequest() const = 0;

protected:
    // Adds the page's controls under the frame; runs once.
    virtual void BuildControls(QVBoxLayout* layout) = 0;
    // Stores the remembered settings of the active page when it writes.
    virtual void Remember() {}
    // The edit selected and focused after every activation, if any.
    virtual QLineEdit* FocusEdit() const { return nullptr; }

private:
    int m_captionNumber;
    bool m_plainHeader;
    bool m_created = false;
};

// The search lists' rows: light green (240, 255, 240) and white by turns.
void UseSearchListColours(QAbstractItemView* view);
