/*
 * Builds the logging page and carries its two switches between the controls and the settings.
 * OnInitPage fills the controls and leaves the first ShowLog to a timer; after that a click on the
 * tab strip leads to ShowLog, which reads that tab's file and keeps the text in m_logText. Export
 * writes this kept text and does not read the file again, so the saved file matches what was last
 * shown.
 */
#include "options/CDebugOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "app/SharedTexts.h"
#include "app/TextFileHelpers.h"
#include "scrapers/http/PageDumps.h"
#include "scraperviews/CIMDBLogging.h"
#include "ui/CFancyTab.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const int kTranslations[][2] = {
    {CDebugOptionsPage::IdExport, 1007}, {CDebugOptionsPage::IdEnableLogging, 6506},
    {CDebugOptionsPage::IdWritePages, 6507},
};
constexpr int kTabTexts[] = {6501, 6502};

QString ChooseExportFile(QWidget* parent)
{
    // Qt splits the filter list at each ";;" and takes the pattern from the parentheses after each
    // name.
    const QString filter =
        GetText(6505) + QStringLiteral(" (*.log);;") + GetText(SharedText::AllFiles) + QStringLiteral(" (*)");
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

// "Courier New" where it is installed, else the system's fixed font, at 9
// points.
QFont LogFont()
{
    QFont font(QStringLiteral("Courier New"), 9);
    // QFontInfo describes the font Qt really matched, so a proportional substitute for a missing
    // Courier New is noticed here.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(9);
    }
    return font;
}

} // namespace

CDebugOptionsPage::CDebugOptionsPage(QWidget* parent) : COptionsPage(parent), m_chooseExportFile(ChooseExportFile)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Logging"));

    m_tabs = Place(new CFancyTab(this), IdTabs, 7, 7, 453, 14);
    m_log = Place(new QPlainTextEdit(this), IdLog, 7, 21, 453, 196);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setFont(LogFont());
    Place(new QCheckBox(QStringLiteral("Enable logging"), this), IdEnableLogging, 7, 224, 200, 10);
    Place(new QCheckBox(QStringLiteral("Write IMDb files to disk"), this), IdWritePages, 7, 238, 200, 10);
    auto* exportButton = Place(new QPushButton(QStringLiteral("Export"), this), IdExport, 390, 224, 70, 14);
    connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
    connect(m_tabs, &CFancyTab::clicked, this, [this] { ShowLog(m_tabs->GetCurSel()); });
}

QString CDebugOptionsPage::LogFileOfTab(int tab)
{
    // A tab number other than HardDiskTab, even one out of range, gets the batch update's log.
    return tab == HardDiskTab ? GetDataFolder() + QStringLiteral("/kivo-harddisk.log") : CIMDBLogging::LogFilePath();
}

void CDebugOptionsPage::OnInitPage()
{
    m_tabs->SetTabHeight(20);
    m_tabs->SetMinTabWidth(100);
    m_tabs->SetPadding(15);
    m_tabs->AddTab(QStringLiteral("1"));
    m_tabs->AddTab(QStringLiteral("2"));
    m_tabs->SetCurSel(BatchUpdateTab);
    SetChecked(IdEnableLogging, Settings().EnableLogging != 0);
    SetChecked(IdWritePages, WritePagesToDisk());
    TranslateControls();
    // The log is read once the page has been drawn.
    QTimer::singleShot(100, this, [this] { ShowLog(m_tabs->GetCurSel()); });
}

void CDebugOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 6500);
    TranslateControlTable(kTranslations);
    // OnInitPage adds both tabs before it calls this; with another number of tabs the strip keeps
    // its texts.
    if (m_tabs->GetTabCount() == 2)
        for (int tab = 0; tab < 2; ++tab)
            m_tabs->SetTabText(tab, GetText(kTabTexts[tab]));
}

void CDebugOptionsPage::ShowLog(int tab)
{
    if (tab != m_tabs->GetCurSel())
        m_tabs->SetCurSel(tab);
    m_log->setPlainText(GetText(SharedText::Loading));
    // Draws the loading text at once. Without this it would wait for the event loop, which gets
    // control back only after the file has been read.
    m_log->repaint();
    QString text;
    // A file that can't be read and an empty one both show text 6503, which then also becomes the
    // log text. Otherwise one closing line break is cut off.
    if (!ReadTextFileLines(LogFileOfTab(tab), text) || text.isEmpty())
        text = GetText(6503);
    else if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    m_logText = text;
    m_log->setPlainText(text);
    m_logLoaded = true;
    emit logShown();
}

void CDebugOptionsPage::Export()
{
    const QString file = m_chooseExportFile(this);
    if (file.isEmpty())
        return;
    if (!WriteLinesFile(file, m_logText))
        ShowFancyMessageBox(FormatText(ProgramText::LogNotExported, QStringLiteral("%s"), file), FancyIconError);
}

void CDebugOptionsPage::ReadControls()
{
    const int logging = IsChecked(IdEnableLogging) ? 1 : 0;
    // The settings keep this switch as a number, while the one for web pages goes through a
    // function of its own.
    UpdateSettings([logging](AppSettings& s) { s.EnableLogging = logging; });
    SetWritePagesToDisk(IsChecked(IdWritePages));
}

bool CDebugOptionsPage::OnKillActive()
{
    // Before OnInitPage both boxes are still unchecked, and reading them then would switch logging
    // off.
    if (IsInitialized())
        ReadControls();
    return true;
}

void CDebugOptionsPage::StoreSettings()
{
    if (IsInitialized())
        ReadControls();
}
