/*
 * Builds a search page's frame and controls on first activation, and at apply time turns the
 * active page's controls into the sheet's shared request. OnSetActive calls EnsureCreated, which
 * lays out the frame and then lets the derived page add its own controls through BuildControls.
 * OnApply calls Remember and then ComposeRequest, both of which derived pages may rely on running
 * with the controls in place.
 */
#include "search/sheet/CSearchPage.h"

#include "app/LanguageTable.h"
#include "ui/CCBPropertySheet.h"
#include "ui/CFancyImage.h"
#include "ui/CHeaderControl.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

CSearchPage::CSearchPage(int captionNumber, bool plainHeader, QWidget* parent)
    : CPropertyPage(parent), m_captionNumber(captionNumber), m_plainHeader(plainHeader)
{
    SetCaption(GetText(captionNumber, true));
}

void CSearchPage::EnsureCreated()
{
    if (m_created)
        return;
    // Set before the virtual BuildControls runs, so a nested call from there returns at once
    // instead of building a second layout.
    m_created = true;
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new CFancyImage(this);
    picture->LoadResourceImages(QStringLiteral("IDP_SEARCH"));
    picture->SetScaleMode(CFancyImage::NaturalMode);
    auto* header = new CHeaderControl(this);
    header->setText(m_plainHeader ? GetText(m_captionNumber)
                                  : GetText(1246, true) + u' ' + GetText(m_captionNumber, true));
    header->setMinimumHeight(36);
    top->addWidget(picture);
    top->addWidget(header, 1);
    layout->addLayout(top);
    RegisterControl(PictureId, picture);
    RegisterControl(HeaderId, header);
    BuildControls(layout);
    layout->addStretch(1);
}

bool CSearchPage::OnSetActive()
{
    EnsureCreated();
    // After the sheet has switched pages, so that typing replaces the text.
    if (QLineEdit* edit = FocusEdit()) {
        // A zero timer runs once control is back in the event loop. The edit can be destroyed
        // before then, so the lambda holds it by QPointer.
        QTimer::singleShot(0, edit, [edit = QPointer<QLineEdit>(edit)] {
            if (!edit)
                return;
            edit->selectAll();
            edit->setFocus();
        });
    }
    return true;
}

bool CSearchPage::OnApply()
{
    if (!m_created || !GetSheet() || GetSheet()->GetActivePage() != this)
        return true;
    Remember();
    SheetSearchRequest() = ComposeRequest();
    return true;
}

void UseSearchListColours(QAbstractItemView* view)
{
    view->setAlternatingRowColors(true);
    QPalette colours = view->palette();
    colours.setColor(QPalette::Base, QColor(240, 255, 240)); // even rows
    colours.setColor(QPalette::AlternateBase, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    view->setPalette(colours);
}
