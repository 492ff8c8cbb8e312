// The movie editor's cast strip: its arrows and scroll bar move the six
// slots along the cast, and a cast member's photo ends the editor with OK
// so that the main window shows every movie of that person.
#include "editor/CAddDialog.h"

#include "collection/NameLookups.h"
#include "editor/model/EditorSharedState.h"
#include "ui/CFancyScrollBar.h"

#include <QAbstractButton>

namespace {
constexpr int kLeftArrow = 1180, kRightArrow = 1181, kCastScroll = 1498;

CastStripMove ScrollMove(int code)
{
    switch (code) {
    case CFancyScrollBar::LineUp:
        return CastStripMove::LineLeft;
    case CFancyScrollBar::LineDown:
        return CastStripMove::LineRight;
    case CFancyScrollBar::PageUp:
        return CastStripMove::PageLeft;
    case CFancyScrollBar::PageDown:
        return CastStripMove::PageRight;
    case CFancyScrollBar::ThumbPosition:
    case CFancyScrollBar::ThumbTrack:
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
    // The bar leaves line and page moves to the strip's rules; its thumb
    // always shows where the strip starts.
    auto* scroll = static_cast<CFancyScrollBar*>(GetDlgItem(kCastScroll));
    connect(scroll, &CFancyScrollBar::scrolled, this, [this, scroll](int code, int position) {
        OnMoveCastStrip(ScrollMove(code), position);
        scroll->SetPos(m_firstVisibleCast);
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
    // The bar spans the whole cast with a page of one strip; its position
    // is the member in the first slot.
    auto* scroll = static_cast<CFancyScrollBar*>(GetDlgItem(kCastScroll));
    scroll->SetRange(0, std::max(static_cast<int>(m_model.CastIds().size()) - 1, 0));
    scroll->SetPageSize(CastStripSlots);
    scroll->SetPos(m_firstVisibleCast);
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
