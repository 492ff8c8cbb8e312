// The movie editor's cast strip: its arrows and scroll bar move the six
// slots along the cast, and a cast member's photo ends the editor with OK
// so that the main window shows every movie of that person.
#include "editor/CAddDialog.h"

#include "collection/NameLookups.h"
#include "editor/model/EditorSharedState.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QScrollBar>

namespace {
constexpr int kLeftArrow = 1180, kRightArrow = 1181, kCastScroll = 1498;

CastStripMove ScrollMove(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return CastStripMove::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd:
        return CastStripMove::LineRight;
    case QAbstractSlider::SliderPageStepSub:
        return CastStripMove::PageLeft;
    case QAbstractSlider::SliderPageStepAdd:
        return CastStripMove::PageRight;
    case QAbstractSlider::SliderMove:
        return CastStripMove::Thumb;
    default:
        return CastStripMove::Other;
    }
}
} // namespace

void CAddDialog::ConnectCastStrip()
{
    for (std::size_t k = 0; k < CastPhotoButtons.size(); ++k)
        connect(static_cast<QAbstractButton*>(GetDlgItem(CastPhotoButtons[k])), &QAbstractButton::clicked, this,
                [this, k] { OnCastPhotoClicked(static_cast<int>(k)); });
    connect(static_cast<QAbstractButton*>(GetDlgItem(kLeftArrow)), &QAbstractButton::clicked, this,
            [this] { OnMoveCastStrip(CastStripMove::LeftArrow); });
    connect(static_cast<QAbstractButton*>(GetDlgItem(kRightArrow)), &QAbstractButton::clicked, this,
            [this] { OnMoveCastStrip(CastStripMove::RightArrow); });
    auto* scroll = static_cast<QScrollBar*>(GetDlgItem(kCastScroll));
    scroll->setSingleStep(1);
    scroll->setPageStep(CastStripSlots);
    // The bar has moved its slider by then; the strip's rules decide
    // where it ends.
    connect(scroll, &QAbstractSlider::actionTriggered, this, [this, scroll](int action) {
        OnMoveCastStrip(ScrollMove(action), scroll->sliderPosition());
        scroll->setSliderPosition(m_firstVisibleCast);
    });
}

void CAddDialog::OnMoveCastStrip(CastStripMove move, int thumb)
{
    const int first = MoveCastStrip(m_firstVisibleCast, static_cast<int>(m_model.CastIds().size()), move, thumb);
    if (first == m_firstVisibleCast)
        return;
    m_firstVisibleCast = first;
    Refresh(); // the strip's slots and the bar's position
}

void CAddDialog::ShowCastScrollPosition()
{
    // The bar's positions are the strip's first slots: 0 to the last full page.
    auto* scroll = static_cast<QScrollBar*>(GetDlgItem(kCastScroll));
    const QSignalBlocker quiet(scroll);
    scroll->setRange(0, std::max(static_cast<int>(m_model.CastIds().size()) - CastStripSlots, 0));
    scroll->setValue(m_firstVisibleCast);
}

void CAddDialog::OnCastPhotoClicked(int slot)
{
    const int i = m_firstVisibleCast + slot;
    if (i < 0 || i >= m_model.CastIds().size())
        return;
    const qint32 id = m_model.CastIds()[i];
    if (id < 0)
        return; // a damaged reference names nobody
    PersonSearchText = GetActorName(id) + QChar('|') + GetActorKey(id);
    EndWithOk(true);
}
