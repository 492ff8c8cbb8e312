#pragma once
// A movie's tags as coloured pills that wrap onto further lines; the names
// are drawn in the background colour, so they look cut out of the pills.
// Tags come from the collection's tag table, or from a provider installed
// in its place (tests, previews).
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class CTagList : public QWidget
{
    Q_OBJECT
public:
    // The tag table: parallel lists of ids, names and colours (system colour
    // values, red in the low byte).
    struct TagTable
    {
        QVector<quint32> ids;
        QStringList names;
        QVector<unsigned int> colors;
    };
    using TagTableProvider = std::function<TagTable()>;
    // An empty provider goes back to the collection's table.
    static void SetTagTableProvider(TagTableProvider provider);

    explicit CTagList(QWidget* parent = nullptr);

    // Shows the tags of these ids (unknown ids are skipped), sorted by name.
    void SetTags(const QVector<quint32>& tagIds);
    // The shown tags as positions in the tag table, in drawing order.
    QVector<int> ShownPositions() const { return m_positions; }

    // The pills for texts of these sizes in a control W x H: one rectangle
    // per pill drawn (pills below the control are left out).
    static QVector<QRect> LayoutPills(const QVector<QSize>& textSizes, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<int> m_positions;
};
