#pragma once
// The cover strip: a row of movie cases with their titles below, for a list
// of movie indices, left to right from x = 6 with a step of 118·zoom + 12
// pixels; cases that would start beyond the width are left out. The details
// panel draws it into its own picture (Draw); dialogs show it as a control.
//
// Covers come from a cache filled in the background (CoverStripPictures),
// so drawing never reads a file: a cover not decoded yet draws as a case
// without cover and the strip paints again when it arrives.
#include <QAbstractButton>
#include <QStringList>
#include <functional>
#include <QColor>
#include <QVector>

class CoverStripPictures;

class CCoverFlow : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CCoverFlow(QWidget* parent = nullptr);
    ~CCoverFlow() override;

    // Copies the list (movie indices; -1 draws an empty case) and repaints.
    void SetItems(const QVector<int>& movies);
    const QVector<int>& GetItems() const { return m_items; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    // The background; without one, the owner's (or the strip's) dialog
    // background.
    void SetBackgroundColor(const QColor& colour);

    // Paints the strip at (x, y) of the painter, width x height (0: the
    // control's size).
    void Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* owner = nullptr);

    // Left edge of item i and how many items a drawing of that width shows.
    static int ItemLeft(int index, double zoom);
    static int VisibleItemCount(int itemCount, int width, double zoom);

    // Called whenever a cover arrives (the details panel repaints its host).
    void SetRepaintHook(std::function<void()> hook) { m_repaintHook = std::move(hook); }
    CoverStripPictures& Pictures() { return *m_pictures; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RequestCovers();
    int CoverHeight() const;

    QVector<int> m_items;
    QStringList m_paths; // cover path of each item, empty for none
    double m_zoom = 1.0;
    QColor m_background;
    CoverStripPictures* m_pictures = nullptr;
    std::function<void()> m_repaintHook;
};
