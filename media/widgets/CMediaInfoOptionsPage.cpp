/*
 * Keeps the path of the MediaInfo program in step between the edit field, m_path and the setting
 * MediaInfoPath. The constructor loads m_path from the setting, FillPath shows it once the page is
 * initialized, and ReadPath takes typed text back. Browsing writes the setting at once, whereas a
 * program found by the download button waits in the field until StoreSettings. The controls are
 * looked up by number, so the constructor has to place them before the other methods run.
 */
#include "media/widgets/CMediaInfoOptionsPage.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "ui/CCover.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"
#include "ui/NamedPictures.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CMediaInfoOptionsPage::IdFrame, 4151}, {CMediaInfoOptionsPage::IdPathLabel, 4152},
    {CMediaInfoOptionsPage::IdDownload, 4153}, {CMediaInfoOptionsPage::IdDownloadLabel, 4154},
};

QString ChooseProgramFile(QWidget* parent, const QString& start, const QString& folder)
{
    // Without a start path the chooser opens at the folder instead.
    return ChooseFileToRead(parent, QString(), start.isEmpty() ? folder : start, QString());
}

} // namespace

CMediaInfoOptionsPage::CMediaInfoOptionsPage(QWidget* parent) : COptionsPage(parent), m_chooseFile(ChooseProgramFile)
{
    setFont(DialogUnits::DialogFont());
    const DialogUnits units = DialogUnits::ForDialogFont();
    setMinimumSize(units.Size(400, 170));
    SetCaption(QStringLiteral("MediaInfo"));
    // Only the member is set here; the edit field stays empty until OnInitPage fills it.
    m_path = Settings().MediaInfoPath;

    Place(new QGroupBox(QStringLiteral("MediaInfo"), this), IdFrame, 7, 7, 386, 150);
    m_picture = new CCover(this);
    Place(m_picture, IdPicture, 14, 20, 372, 40);
    Place(new QLabel(QStringLiteral("Path to MediaInfo CLI:"), this), IdPathLabel, 14, 68, 300, 8);
    Place(new QLineEdit(this), IdPath, 14, 78, 340, 13);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    Place(browse, IdBrowse, 358, 77, 22, 14);
    auto* download = new QPushButton(QStringLiteral("Download"), this);
    Place(download, IdDownload, 14, 100, 80, 14);
    auto* label = new QLabel(QStringLiteral("Download the required MediaInfo CLI files."), this);
    label->setWordWrap(true);
    Place(label, IdDownloadLabel, 100, 101, 280, 18);

    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(download, &QPushButton::clicked, this, [this] { OnDownload(); });
}

void CMediaInfoOptionsPage::OnInitPage()
{
    FillPath();
    LoadNamedPicture(QStringLiteral("IDP_MEDIAINFO"), m_picture->GetImage(), NamedPng);
    // The picture was loaded straight into the cover's own image, so the cover is told about it
    // afterwards.
    m_picture->PictureChanged();
    m_picture->SetBorder(false, false);
    m_picture->SetRoundedCorners(false);
    m_picture->SetAlignment(CCover::Centred);
    TranslateControls();
}

void CMediaInfoOptionsPage::TranslateControls()
{
    // The browse button is not in the table and keeps its "..." in every language.
    TranslateControlTable(kTranslations);
}

void CMediaInfoOptionsPage::ReadPath()
{
    m_path = qobject_cast<QLineEdit*>(GetDlgItem(IdPath))->text();
}

void CMediaInfoOptionsPage::FillPath()
{
    qobject_cast<QLineEdit*>(GetDlgItem(IdPath))->setText(m_path);
}

void CMediaInfoOptionsPage::OnBrowse()
{
    // Typed text is taken up first, so the chooser starts from what the field shows and not from
    // an older m_path. After a cancel m_path keeps that text, but the setting is left alone.
    ReadPath();
    const QString chosen = m_chooseFile(this, m_path, GetFolderOfPath(m_path));
    if (chosen.isEmpty())
        return;
    m_path = chosen;
    UpdateSettings([&chosen](AppSettings& settings) { settings.MediaInfoPath = chosen; });
    FillPath();
}

void CMediaInfoOptionsPage::OnDownload()
{
    // Searches the directories of PATH and gives an empty string when nothing matches; the field
    // and m_path then stay as they were.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("mediainfo"));
    if (found.isEmpty()) {
        ShowFancyMessageBox(QStringLiteral("The MediaInfo command-line program was not found.|"
                                           "Please install the \"mediainfo\" package with your system's "
                                           "package manager, then press Download again."),
                            FancyButtonsOk | FancyIconInformation);
        return;
    }
    m_path = found;
    FillPath();
    // Nothing is downloaded: the program the system installed is the one used.
    ShowFancyMessageBox(FormatText(ProgramText::SystemMediaInfoUsed, QStringLiteral("%s"), found),
                        FancyButtonsOk | FancyIconInformation);
}

void CMediaInfoOptionsPage::StoreSettings()
{
    // Before OnInitPage the field is empty even when a path is stored, so reading it then would
    // overwrite the setting with an empty text.
    if (!IsInitialized())
        return;
    ReadPath();
    UpdateSettings([this](AppSettings& settings) { settings.MediaInfoPath = m_path; });
}
