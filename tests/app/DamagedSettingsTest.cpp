// Damaged "kivo.cfg" files: a file cut anywhere gives exactly its whole
// lines, wrong byte-order marks and deep nesting give defaults without harm,
// and loading never writes the file.
#include "app/SettingsStore.h"
#include "tests/app/support/IsolatedHome.h"
#include "tests/app/support/QtPrinters.h"
#include "tests/app/support/TextFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// useFile writes this path and fileBytes reads it back, both inside the isolated home's tree.
const QString kConfig = QStringLiteral("data/KIVO/kivo.cfg");

struct KeyLine
{
    QString section;
    QString key;
    QString value;
    // The CR therefore stands at end - 2, and the next line of the text, be it a key, a header or
    // a blank one, starts at end.
    qsizetype end; // index just after the line's CR LF in the text
};

// The "key = value" lines of a configuration text with their sections.
std::vector<KeyLine> keyLines(const QString& text)
{
    std::vector<KeyLine> lines;
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        // The text must end with CR LF. Without one, indexOf gives -1, end becomes 1 and the scan
        // would jump back to the start.
        const qsizetype lineEnd = text.indexOf(QStringLiteral("\r\n"), start);
        const QString line = text.mid(start, lineEnd - start);
        const qsizetype end = lineEnd + 2;
        if (line.startsWith(u'[')) {
            // For "[Settings]" the bracket is found at 9, so mid(1, 8) gives "Settings".
            section = line.mid(1, line.indexOf(u']') - 1);
        } else if (const qsizetype equals = line.indexOf(QStringLiteral(" = ")); equals > 0) {
            // "Zoom = 5" has its " = " at 4, so the key is "Zoom" and the value starts at 7. Only
            // the first " = " splits, so a value may hold another one.
            lines.push_back({section, line.left(equals), line.mid(equals + 3), end});
        }
        start = end;
    }
    return lines;
}

class DamagedSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile golden(QStringLiteral(KIVO_SOURCE_DIR "/tests/app/golden/kivo-first-run.cfg"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        // The golden text is kept with bare LF. The CR LF put in here is what keyLines searches
        // for.
        text = QString::fromUtf8(golden.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        lines = keyLines(text);
        // The tests loop over these lines, so with an empty list they would pass without checking
        // anything.
        ASSERT_GT(lines.size(), 50u);
    }

    // Writes the bytes as kivo.cfg and starts over as the next start would.
    void useFile(const QByteArray& bytes)
    {
        home.tree().writeFile(kConfig, bytes);
        // The reset comes after the write, so that a load from here on finds the new bytes.
        ResetSettingsStore();
    }

    QByteArray fileBytes() const { return home.tree().readFile(kConfig); }

    IsolatedHome home;
    QString text;
    std::vector<KeyLine> lines;
};

TEST_F(DamagedSettingsTest, AFileCutAnywhereGivesItsWholeLinesAndNothingElse)
{
    // The mark takes two bytes and each UTF-16 unit two more, so the unit at index n starts at
    // byte 2 + 2 * n.
    const QByteArray whole = Utf16LeWithBom(text);
    // Cut at the start of each key line, one byte into it (an odd byte
    // count), and just before its CR LF.
    for (std::size_t cut = 0; cut < lines.size(); ++cut) {
        // The first key is searched for because a header stands before it. Later cuts start at the
        // end of the previous key line, which may be a header or a blank line.
        const qsizetype lineStart = cut == 0 ? text.indexOf(lines[0].key) : lines[cut - 1].end;
        const qsizetype lineFeed = lines[cut].end - 2;
        // With a line start of 10 and its CR at 20, the cuts fall at bytes 22, 23 and 42.
        for (const qsizetype bytes : {2 + 2 * lineStart, 3 + 2 * lineStart, 2 + 2 * lineFeed}) {
            SCOPED_TRACE(lines[cut].key.toStdString() + " cut at byte " + std::to_string(bytes));
            const QByteArray cutBytes = whole.left(bytes);
            useFile(cutBytes);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                QString value;
                const bool found = GetSettingText(lines[i].section, lines[i].key, value);
                // The line at the cut itself is not judged: the third cut leaves its text complete
                // but without its CR LF.
                if (i < cut) {
                    EXPECT_TRUE(found) << lines[i].key.toStdString();
                    EXPECT_EQ(value, lines[i].value);
                } else if (i > cut) {
                    EXPECT_FALSE(found) << lines[i].key.toStdString();
                }
            }
            // Compared after all the lookups, so that a write during any of them would show too.
            EXPECT_EQ(fileBytes(), cutBytes) << "loading wrote the file";
        }
    }
}

TEST_F(DamagedSettingsTest, WrongByteOrderMarksGiveDefaultsAndLeaveTheFile)
{
    const QByteArray littleEndian = Utf16LeWithBom(text).mid(2);
    QByteArray bigEndian;
    // Swaps the two bytes of each unit, so "[" goes from 5B 00 to 00 5B.
    for (qsizetype i = 0; i + 1 < littleEndian.size(); i += 2)
        bigEndian.append(littleEndian[i + 1]).append(littleEndian[i]);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"UTF-16LE under a big-endian mark", QByteArray("\xFE\xFF", 2) + littleEndian},
        {"UTF-16BE under its own mark", QByteArray("\xFE\xFF", 2) + bigEndian},
        {"UTF-16LE under a UTF-8 mark", QByteArray("\xEF\xBB\xBF", 3) + littleEndian},
        {"UTF-16LE without a mark", littleEndian},
        {"half a mark", QByteArray("\xFF", 1) + littleEndian},
        {"a mark and one byte", QByteArray("\xFF\xFE[", 3)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        useFile(file.bytes);
        for (const KeyLine& line : lines) {
            QString value;
            EXPECT_FALSE(GetSettingText(line.section, line.key, value)) << line.key.toStdString();
        }
        // -7 is the fallback passed in, so getting it back shows that no value was taken from the
        // file.
        EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("Language"), -7), -7);
        EXPECT_EQ(fileBytes(), file.bytes);
    }
}

TEST_F(DamagedSettingsTest, DeepNestingAndHugeLinesAreHandledInTime)
{
    QElapsedTimer timer;
    timer.start();
    const QString brackets = QString(300000, u'[');
    const QString huge = QString(2000000, u'9');
    // The first header is 300000 brackets followed by "Settings]" and must still open the section
    // "Settings". The second run of brackets has no closing one.
    useFile(Utf16LeWithBom(brackets + QStringLiteral("Settings]\r\nZoom = 5\r\n") + brackets + QStringLiteral("\r\n")
                           + QStringLiteral("[Other]\r\nBig = ") + huge + QStringLiteral("\r\nText = \"")
                           + QString(300000, u'"') + QStringLiteral("\"\r\n")));
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("Zoom"), -1), 5);
    // Two million nines do not fit an int, so the value stops at the largest 32-bit one.
    EXPECT_EQ(GetSettingInt(QStringLiteral("Other"), QStringLiteral("Big"), -1), 2147483647);
    // The value is 300002 quotes in the file. Only the outer pair is taken off, which leaves
    // 300000.
    EXPECT_EQ(GetSettingString(QStringLiteral("Other"), QStringLiteral("Text"), QString()).size(), 300000);

    // Setting values and saving keep working on such a text.
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("Zoom"), 6);
    // A value made of brackets must come back as text and not be read as a header.
    SetSettingString(QStringLiteral("Other"), QStringLiteral("Text"), QString(100000, u'['));
    ASSERT_TRUE(SaveSettingsFile());
    // Without the reset, the reads below could be answered from memory instead of the saved file.
    ResetSettingsStore();
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("Zoom"), -1), 6);
    EXPECT_EQ(GetSettingString(QStringLiteral("Other"), QStringLiteral("Text"), QString()), QString(100000, u'['));
    EXPECT_LT(timer.elapsed(), 60000);
}

} // namespace
