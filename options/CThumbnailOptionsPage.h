#pragma once
// The "Thumbnails / Posters" page of the options sheet (dialog 173): the
// default thumbnail shown for a movie without a cover (changed at once by
// Browse and Reset), the poster window's titles and its slideshow with its
// delay and interval, the height downloaded covers are reduced to, and the
// job that copies every cover beside its movie's media. Controls carry their
// numbers (GetDlgItem).
#include "ui/COptionsPage.h"

#include "options/CoverCopyJob.h"

#include <functional>

class CCover;
class QLineEdit;

class CThumbnailOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdDefaultGroup = 1178,
        IdPreview = 1028,
        IdBrowse = 33001,
        IdReset = 1177,
        IdPostersGroup = 1179,
        IdPosterSubtitles = 1005,
        IdSlideShow = 1006,
        IdDelayLabel = 1532,
        IdDelay = 1533,
        IdDelayArrows = 1536,
        IdIntervalLabel = 1534,
        IdInterval = 1535,
        IdIntervalArrows = 1165,
        IdQualityGroup = 1299,
        IdQuality = 1599,
        IdQualityHint = 1600,
        IdCopyGroup = 1298,
        IdUpdateAll = 1034,
        IdOnlyMissing = 1035,
        IdCopy = 1320,
    };

    explicit CThumbnailOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    // What Browse asks for a picture with; empty is Cancel. Tests put their
    // own in place.
    using PictureChooser = std::function<QString(QWidget* parent, const QString& start)>;
    void SetPictureChooser(PictureChooser chooser) { m_choosePicture = std::move(chooser); }

    CCover* Preview() const;
    // The last copy job's outcome (for the owner and tests).
    const CoverCopyOutcome& LastCopy() const { return m_lastCopy; }

signals:
    // The copy job has ended (or was not started after the question).
    void copyFinished();

protected:
    void OnInitPage() override;

private:
    void Browse();
    void Reset();
    void ShowDefaultThumbnail();
    void EnableSlideShowControls();
    void Step(int editId, bool up);
    void ReadControls();
    void RunCopyJob();
    QLineEdit* Edit(int id) const;

    PictureChooser m_choosePicture;
    int m_subtitles = 1;
    int m_slideShow = 1;
    int m_delay = 30;
    int m_interval = 5;
    CoverCopyMode m_copyMode = CoverCopyMode::UpdateAll;
    CoverCopyOutcome m_lastCopy;
};
