#include "options/CWhatsNewOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SharedTexts.h"
#include "options/DonationButton.h"
#include "platform/UiThread.h"
#include "scrapers/update/UpdateCheck.h"
#include "ui/CHyperBitmap.h"
#include "ui/DialogUnits.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>

CWhatsNewOptionsPage::CWhatsNewOptionsPage(QWidget* parent) : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("What's New"));

    auto* header = Place(new QLabel(QStringLiteral("WHAT'S NEW IN VERSION VX.XX:"), this), IdHeader, 7, 7, 340, 10);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto* list = Place(new QListWidget(this), IdList, 7, 20, 453, 204);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setWordWrap(true);
    Place(MakeDonationButton(this), IdDonate, 7, 230, 84, 20);
}

CWhatsNewOptionsPage::~CWhatsNewOptionsPage()
{
    m_stop = true;
    if (m_fetch.joinable())
        m_fetch.join();
}

QString CWhatsNewOptionsPage::HeaderText(int announcedVersion)
{
    const int version = announcedVersion > 0 ? announcedVersion : ProgramVersion;
    return FormatText(SharedText::WhatsNewInVersion, QStringLiteral("%s"),
                      QString::asprintf("V%0.2f", version / 100.0));
}

void CWhatsNewOptionsPage::OnInitPage()
{
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IdList));
    list->addItem(GetText(SharedText::Loading));
    m_fetching = true;
    // The sheet closing ends a transfer that still runs.
    if (auto* sheet = qobject_cast<QDialog*>(window()))
        connect(sheet, &QDialog::finished, this, [this] { m_stop = true; });
    PublishSettings(); // the worker reads the settings as they are now
    m_fetch = std::thread([this] {
        QStringList lines;
        int version = 0;
        const bool read = CheckForUpdate(lines, version, &m_stop) == 1;
        PostCall(this, [this, read, lines, version] { OnScriptRead(read, lines, version); });
    });
    TranslateControls();
}

void CWhatsNewOptionsPage::OnScriptRead(bool read, const QStringList& lines, int version)
{
    if (m_fetch.joinable())
        m_fetch.join();
    m_fetching = false;
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IdList));
    list->clear();
    if (read) {
        list->addItems(lines);
        m_announced = std::max(version, 0);
    }
    TranslateControls();
    emit scriptRead();
}

void CWhatsNewOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 5227);
    qobject_cast<QLabel*>(GetDlgItem(IdHeader))->setText(HeaderText(m_announced));
    TranslateDonationButton(qobject_cast<CHyperBitmap*>(GetDlgItem(IdDonate)));
}

