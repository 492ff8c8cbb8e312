#pragma once
// The window of the shared progress dialog: a picture on the left, five
// text rows on the right, a progress bar and an Abort button, on a dark
// background. CImportingProgressDialog makes, fills and destroys it.
#include <QDialog>
#include <QRect>
#include <functional>

class CFancyButton;
class CFancyImage;
class CFancyProgressBar;
class CHeaderControl;

class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PictureId = 1402;
    static constexpr int RowIds[5] = {1325, 12345, 1326, 1327, 1328};
    static constexpr int ProgressBarId = 1497;
    static constexpr int AbortButtonId = 1279;

    explicit ProgressWindow(QWidget* parent);

    CFancyImage* Picture() const { return m_picture; }
    CHeaderControl* Row(int i) const { return m_rows[i]; }
    CFancyProgressBar* Bar() const { return m_bar; }
    CFancyButton* AbortButton() const { return m_abort; }
    // Client height with and without the Abort button's band.
    int FullHeight() const { return m_fullHeight; }
    void ShowAbortBand(bool show);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CFancyImage* m_picture;
    CHeaderControl* m_rows[5];
    CFancyProgressBar* m_bar;
    CFancyButton* m_abort;
    int m_fullHeight = 0;
};
