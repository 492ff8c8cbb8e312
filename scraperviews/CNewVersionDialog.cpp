#include "scraperviews/CNewVersionDialog.h"

#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SharedTexts.h"
#include "ui/NamedPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

CNewVersionDialog::CNewVersionDialog(QWidget* parent)
    : QDialog(parent),
      m_picture(new QLabel(this)),
      m_text(new QLabel(this)),
      m_whatsNewLabel(new QLabel(this)),
      m_list(new QListWidget(this)),
      m_install(new QPushButton(this)),
      m_notNow(new QPushButton(this))
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    const QImage picture = NamedPictureImage(QStringLiteral("IDP_UPDATE"));
    if (!picture.isNull())
        m_picture->setPixmap(QPixmap::fromImage(picture));
    m_picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_whatsNewLabel->setTextFormat(Qt::PlainText);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setWordWrap(true);
    m_list->setFocusPolicy(Qt::NoFocus); // Enter installs, as the default button says
    m_install->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_picture);
    top->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_install);
    buttons->addWidget(m_notNow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_whatsNewLabel);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // 461 x 269 dialog units at Tahoma 8.
    resize(692, 437);
    connect(m_install, &QPushButton::clicked, this, [this] { done(InstallId); });
    connect(m_notNow, &QPushButton::clicked, this, [this] { done(NotNowId); });
    SetVersion(0);
}

void CNewVersionDialog::SetVersion(int version)
{
    m_versionText = QString::asprintf("%0.2f", version / 100.0);
    TranslateTexts();
}

void CNewVersionDialog::SetWhatsNew(const QStringList& lines, int scriptVersion)
{
    m_list->clear();
    m_list->addItems(lines);
    m_scriptVersion = scriptVersion;
    TranslateTexts();
}

void CNewVersionDialog::TranslateTexts()
{
    setWindowTitle(GetText(4029));
    // The text's paragraphs are written "\n\r\n\r": a label breaks at "\n" only.
    m_text->setText(FormatText(4017, QStringLiteral("%s"), m_versionText).remove(QLatin1Char('\r')));
    const int named = m_scriptVersion > 0 ? m_scriptVersion : ProgramVersion;
    m_whatsNewLabel->setText(
        FormatText(SharedText::WhatsNewInVersion, QStringLiteral("%s"), QString::asprintf("V%0.2f", named / 100.0)));
    m_install->setText(GetText(4030));
    m_notNow->setText(GetText(4031));
}
