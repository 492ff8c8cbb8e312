#pragma once
// The catalogue's main window. For now it carries only its life cycle: the
// crash marker, the window placement and the start-up notice; the views and
// commands of the catalogue are added to it later.
#include <QDialog>
#include <QRect>
#include <QString>

class QLabel;

class MainDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MainDialog(QWidget* parent = nullptr);
    ~MainDialog() override;

    // Stored before the window exists; shown by the initialisation.
    void SetStartupMessage(const QString& text, int durationMs);

    // Runs the initialisation once and the window modally.
    int exec() override;

    // The stored placement fitted into a screen's available area: a size
    // larger than the area is cut to it (never below the minimum), and a
    // window that would leave the area is moved back into it.
    static QRect PlacementOnScreen(const QRect& stored, const QSize& minimum, const QRect& area);

protected:
    void done(int result) override;

private:
    void OnInitDialog();
    void OnDestroy();
    void RestorePlacement();
    static QRect AvailableAreaFor(const QRect& stored);
    void SavePlacement();

    QString m_startupMessage;
    int m_startupMessageDuration = 0;
    QLabel* m_notice = nullptr;
    bool m_initialised = false;
    bool m_destroyed = false;
};
