// What the controls beside the list show for a movie: the Play button's
// form, the trailer picture and the loan texts; and the old folder-name
// migration of the database folders.
#include "mainwindow/model/CurrentMovieDisplay.h"
#include "mainwindow/model/DatabaseOpening.h"

#include "app/LanguageTable.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Checks three pure lookups and one change on disk. PlayButtonFor, TrailerFor and LoanFor each
// turn a movie's stored text into a small form of picture names, text numbers and flags, which the
// tests compare field by field without opening a window. RenameBlankDatabaseFolders is run on real
// folders in a temporary tree, and the files are read back to see where each one ended up.
TEST(CurrentMovieDisplay, PlayButtonForm)
{
    struct Case
    {
        QString location;
        bool tvSeries;
        int text;
        bool enabled;
        bool playable;
    };
    // No row creates its file, so the form has to follow from the location's text and the series
    // flag. Enabled and playable are separate: a series with an empty location keeps an enabled
    // button but is not playable.
    const Case cases[] = {
        {QStringLiteral("https://example.org/film"), false, 1108, true, true}, // Browse
        {QStringLiteral("/films/a.mkv"), false, 1047, true, true},             // Play
        {QStringLiteral("/films/a.mkv"), true, 1084, true, true},              // TV Series
        {QString(), true, 1084, true, false},                                   // a series without a file
        {QString(), false, 1047, false, false},                                 // nothing to play
        {QStringLiteral("/films/notes.txt"), false, 1047, false, false},
    };
    for (const Case& c : cases) {
        const PlayButtonForm form = PlayButtonFor(c.location, c.tvSeries);
        EXPECT_EQ(form.textNumber, c.text) << c.location.toStdString();
        EXPECT_EQ(form.enabled, c.enabled) << c.location.toStdString();
        EXPECT_EQ(form.playable, c.playable) << c.location.toStdString();
    }
}

TEST(CurrentMovieDisplay, TrailerPicture)
{
    EXPECT_EQ(TrailerFor(QStringLiteral("https://www.youtube.com/watch?v=1")).pictureName, QStringLiteral("IDP_YOUTUBE"));
    EXPECT_EQ(TrailerFor(QStringLiteral("https://www.youtube.com/watch?v=1")).tooltipNumber, 1091);
    EXPECT_EQ(TrailerFor(QStringLiteral("https://www.imdb.com/video/vi1")).tooltipNumber, 1090);
    EXPECT_EQ(TrailerFor(QStringLiteral("/films/trailer.mp4")).pictureName, QStringLiteral("IDP_LOCAL_TRAILER"));
    EXPECT_TRUE(TrailerFor(QString()).pictureName.isEmpty());
}

TEST(CurrentMovieDisplay, LoanTexts)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    // The part before the first "|" is the current loan, name and date split by "/": here Carl and
    // 20240102. The doubled backslash is one character in the stored text.
    const LoanForm lent = LoanFor(QStringLiteral("Carl/20240102|bob/20230101\\20230201"), false);
    EXPECT_EQ(lent.borrower, QStringLiteral("Carl"));
    EXPECT_EQ(lent.loanDate, QStringLiteral("20240102"));
    EXPECT_FALSE(lent.dateText.isEmpty());
    // Nothing stands before the "|", so nobody has the movie now, and bob's earlier loan must not
    // show as the current one.
    const LoanForm returned = LoanFor(QStringLiteral("|bob/20230101\\20230201"), true);
    EXPECT_TRUE(returned.borrower.isEmpty());
    EXPECT_TRUE(returned.dateText.isEmpty());
}

TEST(DatabaseFolderNames, BlanksBecomeUnderscoresWithoutLosingAFolder)
{
    TempTree tree;
    // Each file holds different text, so a folder that was overwritten or merged would show up in
    // the reads below.
    tree.writeFile(QStringLiteral("Databases/My Films/kivo.dat"), "mine");
    tree.writeFile(QStringLiteral("Databases/Old Ones/kivo.dat"), "old");
    tree.writeFile(QStringLiteral("Databases/Old_Ones/kivo.dat"), "already there");
    // Two names hold a blank but the count is 1: "My Films" is renamed, while "Old Ones" stays
    // because "Old_Ones" is already taken.
    EXPECT_EQ(RenameBlankDatabaseFolders(tree.path(QStringLiteral("Databases"))), 1);
    EXPECT_EQ(tree.readFile(QStringLiteral("Databases/My_Films/kivo.dat")), "mine");
    EXPECT_EQ(tree.readFile(QStringLiteral("Databases/Old Ones/kivo.dat")), "old");
    EXPECT_EQ(tree.readFile(QStringLiteral("Databases/Old_Ones/kivo.dat")), "already there");
}

} // namespace
