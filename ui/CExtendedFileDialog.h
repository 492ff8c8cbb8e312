#pragma once
// The dialog in which the user picks a picture file: the file dialog with a
// preview of the selected picture and its resolution, colour depth and file
// size, and a "Show preview" check box whose state is kept in the settings
// ([Options] ShowPreview). It opens in the folder of [Paths] LastUsed. The
// caller runs it (exec) and reads selectedFiles().
#include <QFileDialog>

class CCover;
class QCheckBox;
class QGroupBox;
class QLabel;

class CExtendedFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit CExtendedFileDialog(QWidget* parent = nullptr);
    ~CExtendedFileDialog() override;

    // Shows the picture of that path and its details (":" when it cannot be
    // read).
    void UpdatePreview(const QString& path);
    // The file types offered, in their order (name, patterns).
    static QStringList FilterList();

    CCover* Preview() const { return m_preview; }
    QCheckBox* ShowPreviewBox() const { return m_showPreview; }
    QString ResolutionText() const;
    QString DepthText() const;
    QString SizeText() const;

private:
    void FitFileControlsToTheirTexts();

    CCover* m_preview;
    QCheckBox* m_showPreview;
    QLabel* m_resolution;
    QLabel* m_depth;
    QLabel* m_size;
};
