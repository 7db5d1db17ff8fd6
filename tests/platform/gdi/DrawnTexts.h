#pragma once

#include "platform/gdi/DC.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

#include <memory>
#include <vector>

// A page that keeps the texts drawn on it instead of their pixels: each text with the device
// point it was drawn from (the start of its baseline), at dpi pixels per inch. Lines and
// fills are dropped; draw the same thing onto a Canvas to look at them.
class DrawnTexts : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QPointF at;
    };

    explicit DrawnTexts(int width, int height, int dpi = 100)
        : m_width(width), m_height(height), m_dpi(dpi), m_engine(std::make_unique<Engine>(m_texts))
    {}
    ~DrawnTexts() override = default;

    QPaintEngine *paintEngine() const override { return m_engine.get(); }

    const std::vector<Text> &texts() const { return m_texts; }
    QStringList all() const
    {
        QStringList out;
        for (const Text &t : m_texts)
            out << t.text;
        return out;
    }
    // The texts whose starting point lies inside box (device pixels).
    QStringList within(const QRectF &box) const
    {
        QStringList out;
        for (const Text &t : m_texts)
            if (box.contains(t.at))
                out << t.text;
        return out;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_width * 254 / (10 * m_dpi);
        case PdmHeightMM: return m_height * 254 / (10 * m_dpi);
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(std::vector<Text> &texts) : QPaintEngine(AllFeatures), m_out(texts) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            m_out.push_back({item.text(), m_transform.map(p)});
        }
        Type type() const override { return User; }

    private:
        std::vector<Text> &m_out;
        QTransform m_transform;
    };

    int m_width;
    int m_height;
    int m_dpi;
    std::vector<Text> m_texts;
    std::unique_ptr<Engine> m_engine;
};
