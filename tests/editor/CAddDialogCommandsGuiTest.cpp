// The movie editor's media, link, date and spin commands in the window:
// choosing a media file runs MediaInfo (a stand-in program that prints a
// report) and fills the technical fields; a failed analysis says why; Play
// counts a start; the link buttons open the movie's pages; the date pickers
// and spins change their fields; the label table translates the window.
#include "editor/CAddDialog.h"
#include "editor/model/EditorControlIds.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "media/PlayMedia.h"
#include "tests/collection/support/DatabaseTestSupport.h"
#include "tests/editor/EditorWindowSupport.h"
#include "ui/CDatePickerButton.h"
#include "ui/CSpinArrows.h"
#include "ui/FancyMessageBox.h"
#include "ui/WebLinks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
using namespace EditorId;

constexpr int kMediaInfoButton = 1179, kChooseMedia = 5, kPlay = 12;

// Runs the editor's commands in a shown window against the small store. Message texts are
// collected in shown, so a test can tell a silent success from a reported failure, and files that
// a test needs are written to its own folder. The settings, hooks and launchers that the tests
// replace are global, which is why TearDown puts them back.
class CAddDialogCommandsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore();
        Views().AllMovieRows = RowArray{0, 2, 3};
        // Answering at once keeps a message box from waiting for a click. The answer is No, and
        // the text is kept for the checks.
        SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            shown << request.text;
            return int(FancyResultNo);
        });
        // The process id in the name keeps two test programs that run at the same time out of each
        // other's files.
        folder = QDir::tempPath() + QStringLiteral("/kivo-editor-commands-") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        // The hooks hold references to this fixture and to local variables of the tests, so they
        // have to go before another test can trigger them.
        SetFancyMessageBoxHook({});
        SetWebOpener({});
        ResetMediaLaunchers();
        // The path names a script in the folder that the next line deletes.
        UpdateSettings([](AppSettings& s) { s.MediaInfoPath.clear(); });
        QDir(folder).removeRecursively();
        DatabaseTest::TearDown();
    }

    static void Open(CAddDialog& dialog, int movie)
    {
        PrepareEditing(dialog, movie);
        dialog.show();
    }
    // Returns the full path of the new file. The file object closes when the function returns, so
    // the bytes are on disk before a caller uses the path. EXPECT is used because ASSERT cannot
    // leave a function that returns a value.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A MediaInfo stand-in: a script that prints the report.
    void StubMediaInfo(const QByteArray& report)
    {
        // The report sits in a file of its own, so its text needs no shell quoting. The script
        // ignores its arguments and prints the same report whichever media file it is asked about.
        const QString reportPath = Write(QStringLiteral("report.txt"), report);
        const QString script = Write(QStringLiteral("mediainfo.sh"), "#!/bin/sh\ncat '" + reportPath.toUtf8() + "'\n");
        // Without the execute permission the script could not be started as a program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        UpdateSettings([&](AppSettings& s) { s.MediaInfoPath = script; });
    }
    static void Type(CAddDialog& dialog, int id, const QString& text) { TypeInto(dialog, id, text); }
    // Reads what the window shows, not what the model holds, so a check also covers the way from
    // model to control. The id must name a line edit, a label or a button: the last cast is
    // unchecked and would go wrong for other controls or a missing one.
    static QString TextOf(CAddDialog& dialog, int id)
    {
        QWidget* control = dialog.GetDlgItem(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        return static_cast<QAbstractButton*>(control)->text();
    }

    QString folder;
    QStringList shown;
};

// Builds a report line in MediaInfo's column layout: the key is padded to 41 characters, then come
// ": " and the value. "Format" thus gets 35 spaces.
QByteArray Line(const char* key, const char* value)
{
    return QByteArray(key).leftJustified(41, ' ') + ": " + value + "\n";
}

} // namespace

TEST_F(CAddDialogCommandsTest, ChosenMediaFileIsAnalysedAndFillsTheTechnicalFields)
{
    // Widths and heights have a space between the thousands, as in "3 840 pixels", so the test
    // also covers joining the digits.
    StubMediaInfo("General\n" + Line("Format", "Matroska") + Line("Duration", "2 h 8 min") + "\nVideo\n"
                  + Line("Format", "HEVC") + Line("Codec ID", "V_MPEGH/ISO/HEVC") + Line("Width", "3 840 pixels")
                  + Line("Height", "2 160 pixels") + Line("Display aspect ratio", "16:9")
                  + Line("Frame rate", "23.976 (24000/1001) FPS") + Line("Bit depth", "10 bits")
                  + Line("HDR format", "Dolby Vision, Version 1.0 / SMPTE ST 2086, HDR10 compatible") + "\nAudio\n"
                  + Line("Format", "AC-3") + Line("Codec ID", "A_AC3") + Line("Channel(s)", "6 channels")
                  + Line("Language", "German") + "\nText\n" + Line("Language", "English") + "\n");
    // The content is filler, as the script supplies the report; the length matters, because 3 *
    // 1024 * 1024 bytes must arrive as file size 3.
    const QString film = Write(QStringLiteral("Film.mkv"), QByteArray(3 * 1024 * 1024, 'x'));
    CAddDialog dialog;
    Open(dialog, 0);
    QString start = QStringLiteral("unset");
    // Takes the place of the file dialog, which would otherwise wait for a user, and checks that
    // the filter offers mkv files.
    dialog.SetPathChooser([&](QWidget*, const QString& from, const QString& filter) {
        start = from;
        EXPECT_TRUE(filter.contains(QStringLiteral("*.mkv"))) << filter.toStdString();
        return film;
    });
    QTest::mouseClick(static_cast<QPushButton*>(dialog.GetDlgItem(kChooseMedia)), Qt::LeftButton);
    // A failed analysis would have shown a message, so an empty list means it went through.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    const MovieEditorModel& m = dialog.Model();
    EXPECT_EQ(m.GetLocation(), film);
    EXPECT_EQ(TextOf(dialog, Location), film);
    EXPECT_EQ(m.GetMedium(), 25);
    // "2 h 8 min" is 2 * 60 + 8 = 128 minutes.
    EXPECT_EQ(m.GetRunningTime(), 128);
    EXPECT_EQ(m.GetFileSize(), 3);
    EXPECT_EQ(m.ComboRowOf(EditorCombo::Hdr), 4) << "Dolby Vision with HDR10";
    EXPECT_EQ(m.ComboRowOf(EditorCombo::BitDepth), 2);
    // The remainder drops everything from the ten-thousands up and leaves the part that stands for
    // container and codec.
    EXPECT_EQ(m.GetVideoFormat() % 10000, 113) << "Matroska, HEVC";
    EXPECT_TRUE(m.GetResolution().startsWith(QStringLiteral("3840"))) << m.GetResolution().toStdString();
    // The subtitle language comes from the Text section and the audio language from the Audio
    // section; a mix-up would swap "E" and "G".
    EXPECT_EQ(m.GetSubtitleLanguages(), QStringLiteral("E"));
    EXPECT_EQ(m.GetAudioLanguages(), QStringLiteral("G"));
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(CAddDialogCommandsTest, AnalysisThatFailsSaysSoAndKeepsTheFields)
{
    // An empty report gives the editor nothing to read, although the script itself ends without an
    // error.
    StubMediaInfo("");
    const QString folderWithoutVideo = folder + QStringLiteral("/empty");
    QDir().mkpath(folderWithoutVideo);
    // One round uses a file that exists but yields no data, the other a folder that holds no
    // video. Both must end in the same kind of message.
    for (const QString& location : {Write(QStringLiteral("notes.mkv"), "x"), folderWithoutVideo}) {
        // Messages of the round before are dropped, so the size check below counts this round's
        // alone.
        shown.clear();
        CAddDialog dialog;
        Open(dialog, 0);
        Type(dialog, Location, location);
        // Taken after the location is typed and before the analysis, so that a change can be
        // blamed on the analysis.
        const int minutes = dialog.Model().GetRunningTime();
        QTest::mouseClick(static_cast<QPushButton*>(dialog.GetDlgItem(kMediaInfoButton)), Qt::LeftButton);
        ASSERT_EQ(shown.size(), 1) << location.toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("MediaInfo returned ERROR "))) << shown[0].toStdString();
        EXPECT_EQ(dialog.Model().GetRunningTime(), minutes);
        EXPECT_EQ(dialog.Model().GetLocation(), location);
    }
}

TEST_F(CAddDialogCommandsTest, PlayCountsAStartUnlessLocked)
{
    // The setting has to be on for this test, which expects play count, short list and last played
    // to change with a start.
    Settings().MarkAsSeenWhenPlaying = 1;
    const QString film = Write(QStringLiteral("Play.mkv"), "x");
    QStringList played;
    MediaLaunchers fake;
    // Notes the target and reports success, so no real player opens and the editor goes on to
    // count the start.
    fake.openWithShell = [&](const QString& target) {
        played << target;
        return true;
    };
    SetMediaLaunchers(fake);
    // Both rounds start from play count 2 with the short list set. Unlocked, the count becomes 3,
    // the short list mark goes and today is the last played date. Locked, all three stay. The file
    // is opened in both rounds, so played grows to 1 and then 2.
    for (bool locked : {false, true}) {
        CAddDialog dialog;
        Open(dialog, 0);
        dialog.Model().SetChecked(ShortList, true);
        dialog.Model().SetChecked(Locked, locked);
        dialog.Model().SetLocation(film);
        dialog.Model().SetText(PlayCount, QStringLiteral("2"));
        // Carries the values set in the model into the controls, which TextOf reads below.
        dialog.ShowFields();
        QTest::mouseClick(static_cast<QPushButton*>(dialog.GetDlgItem(kPlay)), Qt::LeftButton);
        EXPECT_EQ(played.size(), locked ? 2 : 1);
        EXPECT_EQ(TextOf(dialog, PlayCount), locked ? QStringLiteral("2") : QStringLiteral("3"));
        EXPECT_EQ(dialog.Model().Checked(ShortList), locked);
        EXPECT_EQ(dialog.Model().GetLastPlayed(), locked ? Store().lastPlayed[0] : GetTodayText(false));
    }
    // A file that is not there starts nothing and counts nothing.
    CAddDialog dialog;
    Open(dialog, 0);
    // The path lies in the test's folder but no such file was written, so the play count must stay
    // as it was.
    dialog.Model().SetLocation(folder + QStringLiteral("/gone.mkv"));
    dialog.ShowFields();
    const QString before = TextOf(dialog, PlayCount);
    dialog.OnPlay();
    EXPECT_EQ(TextOf(dialog, PlayCount), before);
}

TEST_F(CAddDialogCommandsTest, LinkButtonsOpenTheMoviesPagesOnTheSitesOfTheSettings)
{
    QStringList opened;
    // Collects the addresses in the order of the calls and reports success, so no browser starts.
    SetWebOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    CAddDialog dialog;
    Open(dialog, 0);
    MovieEditorModel& m = dialog.Model();
    m.SetImdbId(QStringLiteral("tt0133093"));
    // With no TMDb id the movie page has to be the IMDb one; once an id is set further down, the
    // same command must open the TMDb page instead.
    m.SetTmdbId(QString());
    m.SetTomatoesLink(QStringLiteral("/m/the_matrix"));
    m.SetWebLink(QStringLiteral("https://example.org/matrix"));
    m.SetTrailer(QStringLiteral("https://www.youtube.com/watch?v=abc"));
    dialog.ShowFields();
    dialog.OnMoviePage();
    dialog.OnReviewSite();
    dialog.OnWebLink();
    dialog.OnTrailerLink();
    m.SetTmdbId(QStringLiteral("603"));
    dialog.ShowFields();
    dialog.OnMoviePage();
    // Stops here if a command opened nothing, as the indexes below would run past the end of the
    // list.
    ASSERT_EQ(opened.size(), 5) << opened.join(u' ').toStdString();
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/title/tt0133093"))) << opened[0].toStdString();
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("/m/the_matrix"))) << opened[1].toStdString();
    EXPECT_EQ(opened[2], QStringLiteral("https://example.org/matrix"));
    EXPECT_EQ(opened[3], QStringLiteral("https://www.youtube.com/watch?v=abc")) << "stored without its scheme";
    EXPECT_TRUE(opened[4].endsWith(QStringLiteral("/movie/603"))) << opened[4].toStdString();
}

TEST_F(CAddDialogCommandsTest, DatePickersAndSpinsChangeTheirFields)
{
    CAddDialog dialog;
    Open(dialog, 0);
    auto* playCount = static_cast<QLineEdit*>(dialog.GetDlgItem(PlayCount));
    playCount->setText(QStringLiteral("0"));
    // Takes the 0 over into the model, so the picker starts from a movie that has not been played.
    dialog.ReadControls();
    // A leap day must come through unchanged as year, month and day digits: 20240229.
    static_cast<CDatePickerButton*>(dialog.GetDlgItem(1423))->Pick(QDate(2024, 2, 29));
    EXPECT_EQ(dialog.Model().GetLastPlayed(), QStringLiteral("20240229"));
    EXPECT_EQ(playCount->text(), QStringLiteral("1")) << "a date played counts as watched";
    static_cast<CDatePickerButton*>(dialog.GetDlgItem(1424))->Pick(QDate(2023, 12, 1));
    EXPECT_EQ(dialog.Model().GetDateAdded(), QStringLiteral("20231201"));

    // Follows the count through 1, 0, 0 and 1. Reaching 0 clears the last played date, a further
    // step down is held at 0, and the step up sets the date to today.
    auto* spin = static_cast<CSpinArrows*>(dialog.GetDlgItem(1172));
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(playCount->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.Model().GetLastPlayed().isEmpty());
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(playCount->text(), QStringLiteral("0")) << "never below 0";
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Model().GetLastPlayed(), GetTodayText(false));

    auto* discs = static_cast<CSpinArrows*>(dialog.GetDlgItem(1164));
    // 999 is the upper end: a step up leaves it, and a step down gives 998. The number is written
    // to the control alone, so the spin has to start from what the edit shows.
    static_cast<QLineEdit*>(dialog.GetDlgItem(DiscCount))->setText(QStringLiteral("999"));
    QTest::mouseClick(discs->UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Model().GetDiscCount(), 999);
    QTest::mouseClick(discs->DownButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Model().GetDiscCount(), 998);
}

TEST_F(CAddDialogCommandsTest, LabelsTakeTheirTextsFromTheTextTable)
{
    // Set before the window exists. A named custom field labels itself with its name and a colon;
    // an empty name falls back to a table text followed by the field's number.
    Settings().CustomField1 = QStringLiteral("Shelf");
    Settings().CustomField2.clear();
    CAddDialog dialog;
    Open(dialog, 0);
    // Label control, its text number: the window's own English differs.
    for (auto [label, text] : {std::pair{1133, 1113}, std::pair{1109, 1037}, std::pair{1140, 1136},
                               std::pair{1092, 1011}, std::pair{1147, 1140}})
        EXPECT_EQ(TextOf(dialog, label), GetText(text)) << label;
    // The loop compares with the table itself and would also pass if both sides were empty, so one
    // label is checked against a literal text.
    EXPECT_EQ(TextOf(dialog, 1133), QStringLiteral("Video Codec:"));
    EXPECT_EQ(TextOf(dialog, 1383), QStringLiteral("Shelf:"));
    EXPECT_EQ(TextOf(dialog, 1384), GetText(5521) + QStringLiteral(" 2:"));
}
