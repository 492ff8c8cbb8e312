#pragma once
// The web-source logo button: the IMDb logo, or the TheMovieDb logo after
// SetSource(non-zero), at natural size with the hand cursor.
#include "ui/CFancyImage.h"

class CIMDbButton : public CFancyImage
{
    Q_OBJECT
public:
    explicit CIMDbButton(QWidget* parent = nullptr);

    void SetSource(int source);
    bool IsImdbShown() const { return m_imdbShown; }

private:
    bool m_imdbShown = true;
};
