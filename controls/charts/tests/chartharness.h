// A chart control as the tests need one: a host widget with a chart view, a value label and the
// binding of a chart class, drawn from the fixture. Stands in for the chart frame of the controls.
#pragma once

#include "chartfixture.h"
#include "chartlabelbinding.h"
#include "chartview.h"
#include "valuelabel.h"

#include <QWidget>

namespace qv::charts::testing {

struct TestChart {
    QWidget* control;
    ChartView* view;
    ValueLabel* label;
    ChartLabelBinding* binding;

    // A control of chartClass at rect (pixels) in parent, its chart area at viewRect inside it.
    TestChart(QWidget* parent, const QString& chartClass, const QRect& rect = QRect(0, 0, 600, 400),
              const QRect& viewRect = QRect(20, 40, 560, 340))
    {
        control = new QWidget(parent);
        control->setGeometry(rect);
        view = new ChartView(control);
        view->setGeometry(viewRect);
        label = new ValueLabel(control);
        binding = new ChartLabelBinding(control, view, label, chartClass);
        binding->setAxisTitles(QStringLiteral("Number of Accounts"), QStringLiteral("Type"));
    }

    // Draws the fixture's chart of type (English).
    void draw(int type) const
    {
        const auto f = fixture::chartFixture(type, qv::text::Language::English);
        (void)DrawChart(view->space(), f.seriesNames, f.categories, f.values, f.look);
    }

    // A pixel inside the drawn data point (series, category), in view pixels; (-1, -1) when none.
    [[nodiscard]] QPoint pointPixel(int series, int category) const
    {
        for (const LaidPoint& p : view->currentLayout().points) {
            if (p.series != series || p.category != category)
                continue;
            // A pixel well inside the shape: the centre of a bar or marker, or a point two thirds out
            // along a slice's middle.
            const QRectF box = p.shape.boundingRect();
            for (int step = 0; step < 400; ++step) {
                const double fx = 0.5 + ((step % 20) - 10) / 40.0;
                const double fy = 0.5 + ((step / 20) - 10) / 40.0;
                const QPointF at(box.left() + fx * box.width(), box.top() + fy * box.height());
                const QPoint px(int(at.x()), int(at.y()));
                if (p.shape.contains(QRectF(px, QSizeF(1, 1)).adjusted(-2, -2, 2, 2)))
                    return px;
            }
        }
        return {-1, -1};
    }
};

} // namespace qv::charts::testing
