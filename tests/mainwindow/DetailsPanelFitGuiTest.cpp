// The details panel, its loan controls and the movie card measured in the
// fonts this machine really has: every label whole, the loan controls on
// their own lines with their labels and off the comments and the
// storyline, and the card's cast made of whole names.
#include "mainwindow/details/CDetailsPanel.h"
#include "mainwindow/details/CToolTipDialog.h"
#include "mainwindow/dialog/MainDialog.h"
#include "mainwindow/model/WholeNamesText.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "mainwindow/list/CollectionListView.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/LayoutFit.h"
#include "ui/ControlFonts.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VocabularyTexts.h"

#include <QApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

TEST(WholeNamesText, BreaksBetweenNamesAndEndsWithAnEllipsis)
{
    const QFont font = PointFont(QStringLiteral("Tahoma"), 8);
    const QFontMetrics metrics(font);
    const QStringList names = {QStringLiteral("Humphrey Bogart"), QStringLiteral("Ingrid Bergman"),
                               QStringLiteral("Paul Henreid"),    QStringLiteral("Claude Rains"),
                               QStringLiteral("Conrad Veidt"),    QStringLiteral("Sydney Greenstreet"),
                               QStringLiteral("Peter Lorre"),     QStringLiteral("S. Z. Sakall")};
    const int oneName = metrics.horizontalAdvance(QStringLiteral("Humphrey Bogart, Ingrid Bergman,"));
    struct Case
    {
        int width;
        int lines;
    };
    for (const Case c : {Case{oneName, 2}, Case{oneName + 40, 2}, Case{oneName * 2, 1}, Case{oneName * 3, 3},
                         Case{oneName / 2, 2}}) {
        const QString text = WholeNamesText(names, metrics, c.width, c.lines);
        const QStringList lines = text.split(QChar('\n'));
        EXPECT_LE(lines.size(), c.lines) << text.toStdString();
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
            // Every part of a line is a whole name, or the final "…".
            for (QString part : line.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                if (part.endsWith(QChar(',')))
                    part.chop(1);
                EXPECT_TRUE(names.contains(part) || part == QString(QChar(0x2026)) ||
                            (c.width < oneName / 2 + 1 && part.endsWith(QChar(0x2026))))
                    << part.toStdString() << " in " << text.toStdString();
            }
        }
        const bool all = text.endsWith(names.last());
        EXPECT_TRUE(all || text.endsWith(QChar(0x2026))) << text.toStdString();
    }
    EXPECT_EQ(WholeNamesText(names.mid(0, 2), metrics, oneName * 3, 2),
              QStringLiteral("Humphrey Bogart, Ingrid Bergman"));
    EXPECT_EQ(WholeNamesText({}, metrics, 100, 2), QString());
}

class DetailsPanelFitTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
    }

    // The fixture collection, its movies shown one by one.
    void WriteTheCollection()
    {
        WriteFixtureCollectionFile(dataPath(QStringLiteral("kivo.dat")));
        setSetting(QStringLiteral("ShowCollections"), 0);
    }

    // The panel's fonts.
    static QFont Regular() { return PointFont(QStringLiteral("Tahoma"), 8); }
    static QFont Bold() { return WeightedPointFont(QStringLiteral("Tahoma"), 8, 700); }

    // The first movie of the list, changed, shown in a window of the width:
    // the movie (-1 without one, left unchanged), the panel's area and what
    // the panel holds.
    struct Shown
    {
        int movie = -1;
        QRect area;
        DetailsPanelContent content;
    };
    static Shown ShowFirstMovie(MainDialog& dialog, int width, const std::function<void(int movie)>& change)
    {
        dialog.resize(width, 720);
        dialog.SelectRow(0);
        Shown shown;
        shown.movie = dialog.CurrentMovie();
        if (shown.movie >= 0)
            change(shown.movie);
        shown.area = dialog.DetailsPanelRect();
        shown.content = dialog.DetailsPanel().ContentFor(shown.area.width());
        return shown;
    }

    // The first movie, changed, at the default width, saved as a screenshot.
    static void SaveFirstMovieScreenshot(MainDialog& dialog, const std::function<void(int movie)>& change,
                                         const QString& name)
    {
        dialog.resize(1024, 720);
        dialog.SelectRow(0);
        if (dialog.CurrentMovie() >= 0)
            change(dialog.CurrentMovie());
        dialog.SelectRow(0);
        dialog.update();
        EXPECT_TRUE(dialog.grab().save(TestScreenshotFolder() + u'/' + name, "PNG"));
    }
};

// Every label of the panel's content fits its rectangle in the panel's
// bold font, and no label runs into the next field's value.
void ExpectLabelsWhole(const DetailsPanelContent& content, const QFont& bold, const std::string& where)
{
    const QFontMetrics metrics(bold);
    for (const DetailsField& field : content.fields) {
        if (field.labelRect.isEmpty())
            continue;
        EXPECT_LE(metrics.horizontalAdvance(field.label), field.labelRect.width())
            << field.label.toStdString() << " " << where;
        if (field.valueRect.isEmpty())
            continue;
        EXPECT_LE(field.labelRect.right(), field.valueRect.left()) << field.label.toStdString() << " " << where;
    }
}

// A date is never cut: the "Date added" value fits its rectangle in the
// panel's regular font, and the field beside it starts after it.
void ExpectDateWhole(const DetailsPanelContent& content, const QFont& regular, const std::string& where)
{
    const DetailsField* added = content.Field(1030);
    ASSERT_NE(added, nullptr) << where;
    const QFontMetrics metrics(regular);
    EXPECT_LE(metrics.horizontalAdvance(added->value), added->valueRect.width())
        << added->value.toStdString() << " " << where;
    for (const DetailsField& field : content.fields) {
        if (&field == added || field.labelRect.isEmpty())
            continue;
        const QRect& other = field.labelRect;
        if (other.top() < added->valueRect.bottom() && other.bottom() > added->valueRect.top() &&
            other.left() >= added->valueRect.left()) {
            EXPECT_GE(other.left(), added->valueRect.right()) << field.label.toStdString() << " " << where;
        }
    }
}

TEST_F(DetailsPanelFitTest, LabelsAreWholeInTheRealFontAndTheLoanControlsStayOffTheText)
{
    WriteTheCollection();
    setSetting(QStringLiteral("SortColumn"), 0);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QFont bold = WeightedPointFont(QStringLiteral("Tahoma"), 8, 700);
        for (const int width : {1024, 1400}) {
            dialog.resize(width, 720);
            for (const int row : {0, 5, 9}) {
                dialog.SelectRow(row);
                ASSERT_GE(dialog.CurrentMovie(), 0);
                const QRect area = dialog.DetailsPanelRect();
                const DetailsPanelContent content = dialog.DetailsPanel().ContentFor(area.width());
                ASSERT_FALSE(content.collectionMode);
                const std::string where = "at " + std::to_string(width) + ", movie " +
                                          Store().title[dialog.CurrentMovie()].toStdString();
                ExpectLabelsWhole(content, bold, where);
                ExpectDateWhole(content, PointFont(QStringLiteral("Tahoma"), 8), where);

                // The loan controls: labelled, each whole, none over a field's text.
                const DetailsField* nameLabel = content.Field(1022);
                const DetailsField* dateLabel = content.Field(LoanDateLabelNumber(Settings()));
                ASSERT_NE(nameLabel, nullptr);
                ASSERT_NE(dateLabel, nullptr);
                const QList<QWidget*> controls = {dialog.GetDlgItem(MainDialog::LoanNameId),
                                                  dialog.GetDlgItem(MainDialog::LoanDatePickerId),
                                                  dialog.GetDlgItem(MainDialog::LoanDateTextId),
                                                  dialog.GetDlgItem(MainDialog::LoanButtonId),
                                                  dialog.GetDlgItem(MainDialog::HistoryButtonId)};
                for (QWidget* control : controls) {
                    ASSERT_TRUE(control->isVisible());
                    const QRect inPanel = control->geometry().translated(-area.topLeft());
                    for (const DetailsField& field : content.fields) {
                        EXPECT_FALSE(inPanel.intersects(field.valueRect))
                            << control->metaObject()->className() << " over the value of " << field.labelNumber << " "
                            << where;
                        EXPECT_FALSE(inPanel.intersects(field.labelRect))
                            << control->metaObject()->className() << " over the label " << field.labelNumber << " "
                            << where;
                    }
                    EXPECT_FALSE(control->geometry().intersects(dialog.GetDlgItem(MainDialog::CoverId)->geometry()))
                        << where;
                }
                // Each box stands right of its label, on the label's line.
                const QRect nameBox = controls[0]->geometry().translated(-area.topLeft());
                const QRect dateBox = controls[2]->geometry().translated(-area.topLeft());
                EXPECT_GE(nameBox.left(), nameLabel->labelRect.right());
                EXPECT_TRUE(nameBox.contains(nameBox.left() + 1, nameLabel->labelRect.center().y()));
                EXPECT_GE(dateBox.left(), dateLabel->labelRect.right());
                EXPECT_TRUE(dateBox.contains(dateBox.left() + 1, dateLabel->labelRect.center().y()));
                for (QWidget* control : controls.mid(3)) {
                    const auto* button = static_cast<QPushButton*>(control);
                    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
                        << button->text().toStdString();
                    // Not drawn as the window's default button: Enter does not press it.
                    EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->text().toStdString();
                }
            }
        }
        EXPECT_TRUE(dialog.grab().save(TestScreenshotFolder() + QStringLiteral("/details-fit.png"), "PNG"));
    });
}

// The longest dates a month and a weekday name give, added and seen on the
// same row: neither value is cut, whatever the window's width and the
// user's long date format; where both long forms cannot stand side by side
// the dates take a shorter form.
TEST_F(DetailsPanelFitTest, ADateAddedBesideASeenDateStaysWhole)
{
    WriteTheCollection();
    setSetting(QStringLiteral("ShowSeenMode"), 0);
    startUp();
    const QString savedFormat = LongDateFormat;
    runUntilShown([&](MainDialog& dialog) {
        const QFont regular = PointFont(QStringLiteral("Tahoma"), 8);
        const QFontMetrics metrics(regular);
        const struct
        {
            const char* added;
            const char* seen;
            const char* format;
        } cases[] = {
            {"20230927", "20230927", ""},                       // Wednesday, September 27, 2023
            {"20230927", "", ""},                               // seen, no date: "Yes"
            {"20230927", "20230927", "dddd, d. MMMM yyyy"},
            {"20230927", "20220928", "dddd d MMMM yyyy 'at home'"},
            {"20240101", "20230927", "MMMM d, yyyy"},
        };
        for (const auto& c : cases) {
            LongDateFormat = QString::fromLatin1(c.format);
            for (const int width : {1024, 1400}) {
                const auto [movie, area, content] = ShowFirstMovie(dialog, width, [&c](int movie) {
                    Store().dateAdded[movie] = QString::fromLatin1(c.added);
                    Store().lastPlayed[movie] = QString::fromLatin1(c.seen);
                    Store().flags[movie] |= 256;
                });
                ASSERT_GE(movie, 0);
                const std::string where = std::string(c.added) + " / " + c.seen + " in '" + c.format + "' at " +
                                          std::to_string(width);
                ExpectDateWhole(content, regular, where);
                const DetailsField* seen = content.Field(1036);
                ASSERT_NE(seen, nullptr) << where;
                EXPECT_LE(metrics.horizontalAdvance(seen->value), seen->valueRect.width())
                    << seen->value.toStdString() << " " << where;
                EXPECT_LE(seen->valueRect.right(), area.width()) << where;
                // The long form stays where there is room for it.
                if (width == 1400 && *c.format == '\0') {
                    EXPECT_EQ(content.Field(1030)->value, FormatDateText(QString::fromLatin1(c.added), true)) << where;
                }
            }
        }
        LongDateFormat = savedFormat;
        dialog.resize(1024, 720);
        dialog.update();
        EXPECT_TRUE(dialog.grab().save(TestScreenshotFolder() + QStringLiteral("/details-long-dates.png"), "PNG"));
    });
    LongDateFormat = savedFormat;
}

// Every medium beside a short and a long source: the medium is never cut
// and never runs into the Source pair, which keeps its own value whole
// wherever the row has room for both.
TEST_F(DetailsPanelFitTest, AMediumBesideItsSourceStaysWhole)
{
    WriteTheCollection();
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QFont regular = Regular();
        const QFont bold = Bold();
        const QFontMetrics metrics(regular);
        int longest = 0;
        quint32 longestMedium = 0;
        for (quint32 medium = 0; medium < quint32(MediaTypeNames.size()); ++medium) {
            for (const quint32 source : {0u, 100013u}) {
                for (const int width : {1024, 1400}) {
                    const auto [movie, area, content] = ShowFirstMovie(dialog, width, [&](int movie) {
                        Store().medium[movie] = medium;
                        Store().source[movie] = source;
                    });
                    ASSERT_GE(movie, 0);
                    const DetailsField* mediumField = content.Field(1016);
                    const DetailsField* sourceField = content.Field(1017);
                    ASSERT_NE(mediumField, nullptr);
                    ASSERT_NE(sourceField, nullptr);
                    const std::string where = mediumField->value.toStdString() + " / "
                                              + sourceField->value.toStdString() + " at " + std::to_string(width);
                    EXPECT_LE(metrics.horizontalAdvance(mediumField->value), mediumField->valueRect.width()) << where;
                    EXPECT_LE(mediumField->valueRect.right(), sourceField->labelRect.left()) << where;
                    // The source is whole wherever the row from the medium to
                    // the end of the Source pair holds the three texts (with a
                    // cell's rounding for each); at the narrowest window the
                    // longest media beside a streaming source leave it less.
                    const QFontMetrics boldMetrics(bold);
                    const int row = sourceField->valueRect.right() - mediumField->valueRect.left();
                    const int texts = metrics.horizontalAdvance(mediumField->value)
                                      + boldMetrics.horizontalAdvance(sourceField->label)
                                      + metrics.horizontalAdvance(sourceField->value);
                    if (texts + 36 <= row || width == 1400) {
                        EXPECT_LE(metrics.horizontalAdvance(sourceField->value), sourceField->valueRect.width())
                            << where;
                    }
                    EXPECT_LE(sourceField->valueRect.right(), area.width()) << where;
                    ExpectLabelsWhole(content, bold, where);
                    if (metrics.horizontalAdvance(mediumField->value) > longest) {
                        longest = metrics.horizontalAdvance(mediumField->value);
                        longestMedium = medium;
                    }
                }
            }
        }
        SaveFirstMovieScreenshot(
            dialog,
            [&](int movie) {
                Store().medium[movie] = longestMedium;
                Store().source[movie] = 100013u;
            },
            QStringLiteral("details-long-medium.png"));
    });
}

// An IMDb rating with its votes reaches into the right column at the
// default width: the File size pair beside it moves past its text, and
// both stay whole.
TEST_F(DetailsPanelFitTest, AnImdbRatingWithItsVotesLeavesTheFileSizeWhole)
{
    WriteTheCollection();
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QFont regular = Regular();
        const QFont bold = Bold();
        const QFontMetrics metrics(regular);
        Settings().ShowRatings = 0;
        for (const quint32 votes : {0u, 1500u, 1500000u, 987654321u}) {
            for (const int width : {1024, 1400}) {
                const auto [movie, area, content] = ShowFirstMovie(dialog, width, [votes](int movie) {
                    Store().imdbRating[movie] = 65;
                    Store().imdbVotes[movie] = votes;
                    Store().fileSize[movie] = 21299;
                });
                ASSERT_GE(movie, 0);
                const DetailsField* fileSize = content.Field(1099);
                ASSERT_NE(fileSize, nullptr);
                const DetailsField* rating = nullptr;
                for (const DetailsField& field : content.fields)
                    if (field.labelRect.isEmpty() && field.value.startsWith(QStringLiteral("6.5/10")))
                        rating = &field;
                ASSERT_NE(rating, nullptr);
                const std::string where = rating->value.toStdString() + " at " + std::to_string(width);
                EXPECT_LE(metrics.horizontalAdvance(rating->value), rating->valueRect.width()) << where;
                EXPECT_LE(rating->valueRect.left() + metrics.horizontalAdvance(rating->value),
                          fileSize->labelRect.left())
                    << where;
                EXPECT_LE(metrics.horizontalAdvance(fileSize->value), fileSize->valueRect.width()) << where;
                EXPECT_LE(fileSize->valueRect.left() + metrics.horizontalAdvance(fileSize->value), area.width())
                    << where;
                ExpectLabelsWhole(content, bold, where);
            }
        }
        SaveFirstMovieScreenshot(
            dialog, [](int movie) { Store().imdbVotes[movie] = 1500000u; },
            QStringLiteral("details-rating-votes.png"));
    });
}

TEST_F(DetailsPanelFitTest, HiddenDetailsLeaveAStripATextLineHighWithTheWholeToggle)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        dialog.SetDetailsShown(false);
        const QRect list = dialog.List()->geometry();
        const int strip = dialog.height() - (list.bottom() + 1);
        EXPECT_GE(strip, dialog.fontMetrics().height() + 4);
        const QRect toggle = dialog.GetDlgItem(MainDialog::DetailsToggleId)->geometry();
        EXPECT_TRUE(toggle.isValid());
        EXPECT_GT(toggle.top(), list.bottom());
        EXPECT_LE(toggle.bottom(), dialog.height() - 2) << "the toggle is whole inside the window";
        dialog.SetDetailsShown(true);
    });
}

// The main window started as on a laptop's screen, 720 pixels high: the
// window gets the low screen's 550 pixels and the details area its 312.
class LowScreenTest : public DetailsPanelFitTest
{
protected:
    void SetUp() override
    {
        DetailsPanelFitTest::SetUp();
        MainDialog::SetScreenHeightOverride(720);
    }

    // The details panel's own controls.
    static QList<QWidget*> PanelControls(MainDialog& dialog)
    {
        QList<QWidget*> controls;
        for (const int id : {MainDialog::LoanNameId, MainDialog::LoanDatePickerId, MainDialog::LoanDateTextId,
                             MainDialog::LoanButtonId, MainDialog::HistoryButtonId, MainDialog::CoverId,
                             MainDialog::WebLinkId, MainDialog::ImdbButtonId, MainDialog::TrailerId,
                             MainDialog::TomatoId})
            controls << dialog.GetDlgItem(id);
        return controls;
    }

    // Everything the window shows lies whole inside it, the panel's controls
    // inside the part of the panel the window shows, and every text fits
    // its control.
    static void ExpectNothingCut(MainDialog& dialog, const std::string& where)
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_EQ(dialog.height(), 550) << where;
        const QRect window = dialog.rect();
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !child->isWindow()) {
                EXPECT_TRUE(window.contains(child->geometry()))
                    << child->metaObject()->className() << " " << child->objectName().toStdString() << " at "
                    << child->y() << ".." << child->geometry().bottom() << " " << where;
            }
        }
        const QRect shownPanel = dialog.DetailsPanelRect().intersected(window);
        for (QWidget* control : PanelControls(dialog)) {
            if (control->isVisible()) {
                EXPECT_TRUE(shownPanel.contains(control->geometry()))
                    << control->metaObject()->className() << " at " << control->y() << ".."
                    << control->geometry().bottom() << " outside the panel " << shownPanel.y() << ".."
                    << shownPanel.bottom() << " " << where;
            }
        }
        // The loan controls as high as their texts need (the date picker
        // shows its drop-down button alone, as wide as it is high).
        for (QWidget* control : PanelControls(dialog).mid(0, 5)) {
            EXPECT_EQ(control->isVisible(), Settings().ShowMovieDetails != 0) << where;
            if (control != dialog.GetDlgItem(MainDialog::LoanDatePickerId)) {
                EXPECT_GE(control->height(), control->sizeHint().height())
                    << control->metaObject()->className() << " " << where;
            }
        }
        // The texts of the toolbar, the list's header and the panel's
        // controls fit them; the list's cells and the picker are left to
        // their own tests.
        for (const LayoutFitCase& one : CheckLayoutFit(dialog, QString::fromStdString(where))) {
            const bool listCell = one.control.contains(QStringLiteral("[1002]")) &&
                                  one.problem.startsWith(QStringLiteral("row "));
            if (!listCell && !one.control.contains(QStringLiteral("[1427]")))
                ADD_FAILURE() << one.Line().toStdString();
        }
    }
};

// The first start on an empty collection, in the list and in the
// bookshelf, with the details and without them.
TEST_F(LowScreenTest, TheFirstStartShowsEveryControlWholeInsideTheWindow)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        ASSERT_EQ(dialog.DetailsHeight(), 312);
        for (const int pass : {0, 1}) {
            const std::string mode = Settings().Bookshelf == 0 ? "bookshelf" : "list";
            ExpectNothingCut(dialog, mode + " with the details");
            if (pass == 0) {
                EXPECT_TRUE(dialog.grab().save(TestScreenshotFolder() + QStringLiteral("/low-screen-first-start.png"),
                                               "PNG"));
            }
            dialog.SetDetailsShown(false);
            ExpectNothingCut(dialog, mode + " without the details");
            dialog.SetDetailsShown(true);
            dialog.OnViewMode();
        }
    });
}

// A movie on the low screen: the panel shows its fields whole, within the
// part of the panel the window shows, and none under the loan controls,
// also where an IMDb rating with its votes and a file size stand beside
// the loan lines.
TEST_F(LowScreenTest, AMovieShowsWholeFieldsWithinTheShownPanel)
{
    WriteTheCollection();
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QFont bold = Bold();
        const QFontMetrics regular(Regular());
        const struct
        {
            int row;
            quint32 votes;
            quint64 fileSize;
        } cases[] = {{0, 0, 0}, {9, 0, 21299}, {5, 1500000u, 21299}, {9, 987654321u, 21299}};
        for (const auto& c : cases) {
            dialog.SelectRow(c.row);
            const int movie = dialog.CurrentMovie();
            ASSERT_GE(movie, 0);
            Store().imdbRating[movie] = 65;
            Store().imdbVotes[movie] = c.votes;
            Store().fileSize[movie] = c.fileSize;
            const std::string where = "movie " + Store().title[movie].toStdString() + ", " +
                                      std::to_string(c.votes) + " votes";
            ExpectNothingCut(dialog, where);
            const QRect area = dialog.DetailsPanelRect();
            const int shown = dialog.height() - area.top();
            const DetailsPanelContent content = dialog.DetailsPanel().ContentFor(area.width());
            ASSERT_NE(content.Field(1011), nullptr) << where;
            ExpectLabelsWhole(content, bold, where);
            for (const DetailsField& field : content.fields) {
                const QRect whole = field.labelRect | field.valueRect;
                EXPECT_LT(whole.bottom(), shown) << "field " << field.labelNumber << " " << where;
                for (QWidget* control : PanelControls(dialog).mid(0, 5)) {
                    const QRect inPanel = control->geometry().translated(-area.topLeft());
                    EXPECT_FALSE(inPanel.intersects(field.valueRect) || inPanel.intersects(field.labelRect))
                        << control->metaObject()->className() << " over field " << field.labelNumber << " "
                        << field.value.toStdString() << " " << where;
                }
                // A value that several lines hold keeps whole lines.
                if (field.lines > 1) {
                    EXPECT_GE(field.valueRect.height(), field.lines * regular.height() - field.lines) << where;
                }
            }
            // Nothing runs into the loan lines' labels.
            for (const int loanLabel : {1022, LoanDateLabelNumber(Settings())}) {
                const DetailsField* label = content.Field(loanLabel);
                ASSERT_NE(label, nullptr) << where;
                for (const DetailsField& field : content.fields) {
                    if (&field != label) {
                        EXPECT_FALSE((field.labelRect | field.valueRect).intersects(label->labelRect))
                            << "field " << field.labelNumber << " " << field.value.toStdString() << " over label "
                            << loanLabel << " " << where;
                    }
                }
            }
            // The rating's text stays whole (its votes may give way to the
            // loan lines).
            const auto rating =
                std::find_if(content.fields.begin(), content.fields.end(), [](const DetailsField& field) {
                    return field.labelRect.isEmpty() && field.value.startsWith(QStringLiteral("6.5/10"));
                });
            ASSERT_NE(rating, content.fields.end()) << where;
            EXPECT_LE(regular.horizontalAdvance(rating->value), rating->valueRect.width())
                << rating->value.toStdString() << " " << where;
        }
        EXPECT_TRUE(dialog.grab().save(TestScreenshotFolder() + QStringLiteral("/low-screen-movie.png"), "PNG"));
    });
}

TEST_F(DetailsPanelFitTest, MovieCardCastShowsWholeNamesOnly)
{
    startUp();
    BuildFixtureCollection();
    MovieStore& store = Store();
    QStringList names;
    QStringList ids;
    for (const char* name : {"Humphrey Bogart", "Ingrid Bergman", "Paul Henreid", "Claude Rains", "Conrad Veidt",
                             "Sydney Greenstreet", "Peter Lorre", "S. Z. Sakall", "Madeleine Lebeau",
                             "Dooley Wilson", "Joy Page", "John Qualen", "Leonid Kinskey", "Curt Bois"}) {
        ids << QString::number(store.actorNames.size());
        store.actorNames.append(QString::fromLatin1(name));
        store.actorKeys.append(QStringLiteral("nm%1").arg(store.actorKeys.size()));
        names << QString::fromLatin1(name);
    }
    store.cast[Fixture::Casablanca] = ids.join(QChar(','));
    QWidget host;
    host.setGeometry(50, 50, 400, 300);
    host.show();
    CToolTipDialog::SetWorkAreaOverride(QRect(0, 0, 1920, 1040));
    {
        CToolTipDialog card(&host, Fixture::Casablanca, 100, 100);
        const auto* cast = static_cast<QLabel*>(card.Control(CToolTipDialog::CastId));
        const QStringList lines = cast->text().split(QChar('\n'));
        const QFontMetrics metrics = cast->fontMetrics();
        EXPECT_LE(lines.size() * metrics.lineSpacing(), cast->height() + metrics.leading()) << cast->text().toStdString();
        EXPECT_TRUE(cast->text().endsWith(QChar(0x2026))) << "not all of 14 names fit";
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), cast->width()) << line.toStdString();
            for (QString part : line.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                if (part.endsWith(QChar(',')))
                    part.chop(1);
                EXPECT_TRUE(names.contains(part) || part == QString(QChar(0x2026))) << part.toStdString();
            }
        }
        card.grab().save(TestScreenshotFolder() + QStringLiteral("/movie-card-cast.png"), "PNG");
    }
    // The details panel's cast field keeps the names apart for its lines too.
    Settings().ShowCharacters = 0;
    const DetailsPanelContent content = BuildDetailsContent(
        Fixture::Casablanca, false, 0, 1000, 1.0, Settings(), [](const QString& text) { return QSize(7 * int(text.size()), 13); });
    ASSERT_NE(content.Field(1015), nullptr);
    EXPECT_EQ(content.Field(1015)->names, names);
    CToolTipDialog::SetWorkAreaOverride(QRect());
}

} // namespace
