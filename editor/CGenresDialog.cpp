/*
 * Shows genres as check boxes and converts between their ticks and a code string. A box's index in
 * m_boxes is also its index in the genre flags, so SetGenres and GetGenres copy flags straight
 * across, and the constructor has to keep the table order.
 */
#include "editor/CGenresDialog.h"

#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "vocabulary/GenreTables.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

const int CGenresDialog::BoxIds[39] = {1036, 1039, 1040, 1009, 1010, 1037, 1008, 12340, 1523, 1011,
                                       1042, 1043, 1061, 1060, 1062, 1064, 1065, 1453,  1069, 1072,
                                       1075, 1076, 1083, 1125, 1126, 1145, 1152, 1155,  1156, 1373,
                                       1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381,  1382};

CGenresDialog::CGenresDialog(QWidget* parent)
    : PickerDialog(parent)
{
    setWindowTitle(Caption(1013, "Genres:", true));
    auto* grid = new QGridLayout;
    int shown = 0;
    for (int i = 0; i < 39; ++i) {
        const bool custom = i >= FirstCustomGenre;
        const QString name = custom ? Store().customGenres[std::size_t(i - FirstCustomGenre)]
                                    : GetGenreNameByCode(GenreCodes[i][0], false);
        auto* box = new QCheckBox(name, this);
        m_boxes[std::size_t(i)] = box;
        Add(BoxIds[i], box);
        // These boxes still exist and hold their flag; only the grid place is skipped, and because
        // shown does not advance, no gap appears.
        if (i == TVSeriesGenreIndex || (custom && name.isEmpty())) {
            box->hide();
            continue;
        }
        // Fills columns of ten from top to bottom: the visible box number 23 goes to row 3 of
        // column 2.
        grid->addWidget(box, shown % 10, shown / 10);
        ++shown;
    }
    Body()->addLayout(grid);
    AddButtons(false);
}

void CGenresDialog::SetGenres(const QString& codes)
{
    const GenreFlags flags = GenreFlagsOfCodes(codes);
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(flags[i]);
}

QString CGenresDialog::GetGenres() const
{
    GenreFlags flags{};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        flags[i] = m_boxes[i]->isChecked(); // a hidden box keeps its preset
    return GenreCodesOfFlags(flags);
}
