#pragma once
// A paint device of 825 x 1170 pixels at 100 dots an inch (an A4 page) that
// draws nothing and keeps every text drawn on it, as the painter passes it
// on: what a page or a widget really shows, elided or cut as drawn.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

class TextRecordingEngine : public QPaintEngine
{
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class TextRecordingPage : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // The texts drawn so far, in order.
    const QStringList& Texts() const { return engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    mutable TextRecordingEngine engine;
};
