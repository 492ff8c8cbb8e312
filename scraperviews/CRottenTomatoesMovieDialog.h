#pragma once
// The review-site page of one movie: its address and its two review scores,
// typed by hand (with arrows and the certified boxes) or fetched from that
// page. The movie editor opens it with the movie's address and packed
// scores and, after OK, takes both back.
#include <QDialog>
#include <QString>

#include <atomic>

class CFancyImage;
class CTomatoMeterControl;
class QCheckBox;
class QLabel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class CRottenTomatoesMovieDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CRottenTomatoesMovieDialog(QWidget* parent = nullptr);

    // Before the dialog runs.
    void SetPageUrl(const QString& address);
    void SetScore(int packed);
    // After it ran: the address and the packed scores last computed.
    QString GetPageUrl() const;
    int GetScore() const { return m_packed; }

    // The window's parts, for tests.
    QLineEdit* AddressField() const { return m_address; }
    QLineEdit* CriticsField() const { return m_critics; }
    QLineEdit* AudienceField() const { return m_audience; }
    QCheckBox* CriticsCertifiedBox() const { return m_criticsCertified; }
    QCheckBox* AudienceCertifiedBox() const { return m_audienceCertified; }
    QToolButton* CriticsUpArrow() const { return m_criticsUp; }
    QToolButton* CriticsDownArrow() const { return m_criticsDown; }
    QPushButton* UpdateButton() const { return m_update; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    CFancyImage* SiteButton() const { return m_site; }
    CFancyImage* ClearButton() const { return m_clear; }
    CTomatoMeterControl* Badge() const { return m_badge; }

    // Update: fetches the scores of the page address on a worker while the
    // window keeps handling events. Meanwhile Cancel (or Escape) ends the
    // fetch and leaves the window open with the scores it had.
    void OnUpdate();
    void reject() override;
    void OnClear();
    void OnSiteButton();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Translate();
    void ShowScores(int packed);
    void ApplyAddressRule();
    void OnManualChange();
    void Step(QLineEdit* field, int delta);

    int m_packed = 999999;
    QLineEdit* m_address = nullptr;
    QLabel* m_prompt = nullptr;
    CFancyImage* m_site = nullptr;
    CFancyImage* m_clear = nullptr;
    QPushButton* m_update = nullptr;
    QGroupBox* m_group = nullptr;
    QLabel* m_criticsLabel = nullptr;
    QLineEdit* m_critics = nullptr;
    QToolButton* m_criticsUp = nullptr;
    QToolButton* m_criticsDown = nullptr;
    QCheckBox* m_criticsCertified = nullptr;
    QLabel* m_audienceLabel = nullptr;
    QLineEdit* m_audience = nullptr;
    QToolButton* m_audienceUp = nullptr;
    QToolButton* m_audienceDown = nullptr;
    QCheckBox* m_audienceCertified = nullptr;
    CTomatoMeterControl* m_badge = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_updating = false;
    std::atomic<bool> m_stopUpdate{false};
};
