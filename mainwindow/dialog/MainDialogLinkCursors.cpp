// The link buttons beside the cover and the cover itself: each is as large
// as its picture, and shows the hand cursor only while its command runs
// something.
#include "mainwindow/dialog/MainDialog.h"

#include "mainwindow/commands/CommandDispatch.h"
#include "ui/CCover.h"
#include "ui/CFancyImage.h"
#include "ui/CIMDbButton.h"

void MainDialog::FitLinkButtonToPicture(CFancyImage* button)
{
    const Picture& picture = button->GetImage();
    if (picture.IsValid())
        button->resize(picture.GetWidth(), picture.GetHeight());
}

void MainDialog::ApplyLinkCursors()
{
    const std::pair<int, CFancyImage*> links[] = {
        {ImdbButtonId, m_imdbButton}, {TrailerId, m_trailer}, {TomatoId, m_tomato}, {WebLinkId, m_webLink}};
    for (const auto& [id, button] : links)
        button->SetHandCursor(m_dispatch->IsAvailable(id));
    m_cover->SetHandCursor(m_dispatch->IsAvailable(CoverId));
}
