#pragma once
// The genres page: 39 boxes (the built-in genres but the TV-series marker,
// and the named custom genres), ticked as in the last confirmed genre
// search of this run, and a mode: ALL (flags 8), ANY (0) or NONE (32) of
// the ticked genres. The text is the ticked genres' code letters in genre
// order.
#include "search/sheet/CSearchPage.h"

class QCheckBox;
class QComboBox;

// The genre letters of the last confirmed genre search (never saved).
extern QString LastSearchGenres;

class CSearchGenresPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int GenreCount = 39;
    static constexpr int ModeBoxId = 1506;
    static const int BoxIds[GenreCount];

    CSearchGenresPage();
    SearchRequest ComposeRequest() const override;

protected:
    void BuildControls(QVBoxLayout* layout) override;
    void Remember() override;

private:
    QCheckBox* m_boxes[GenreCount] = {};
    QComboBox* m_mode = nullptr;
};
