/*
 * Swaps the picture in its base class between two named logos; source 0 picks the first, any other
 * value the second.
 */
#include "ui/CIMDbButton.h"

CIMDbButton::CIMDbButton(QWidget* parent) : CFancyImage(parent)
{
    LoadResourceImages(QStringLiteral("IDP_IMDB"));
}

void CIMDbButton::SetSource(int source)
{
    m_imdbShown = source == 0;
    LoadResourceImages(m_imdbShown ? QStringLiteral("IDP_IMDB") : QStringLiteral("IDP_TMDB_BUTTON"));
    SetScaleMode(NaturalMode);
    SetHandCursor(true);
    EnableTooltip();
    update();
}
