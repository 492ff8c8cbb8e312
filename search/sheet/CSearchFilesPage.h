#pragma once
// The missing-files page: four tests of which at most one is ticked
// ("Missing Thumbnail." when the sheet opens); ticking one clears the
// others, clicking the ticked one leaves none. The text is the test's
// letter: "T", "M", "N" or "E"; empty when none is ticked.
#include "search/sheet/CSearchPage.h"

class QCheckBox;

class CSearchFilesPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int MissingThumbnailId = 1544;
    static constexpr int MissingMediaFileId = 1545;
    static constexpr int NoMediaFileId = 1546;
    static constexpr int MissingEpisodesId = 1478;

    CSearchFilesPage();
    SearchRequest ComposeRequest() const override;

protected:
    void BuildControls(QVBoxLayout* layout) override;

private:
    QCheckBox* m_boxes[4] = {};
};
