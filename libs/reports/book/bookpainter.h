// BookPainter draws a range of a sheet with QPainter at a scale: fills, borders, merged ranges,
// aligned and wrapped text in the cells' fonts (through the platform font table, so Chinese texts
// find their glyphs). The screen view, printing and PDF output all draw through it. Drawing happens in
// twips (the sheet's own unit) under a scaled painter, so one layout serves every device and zoom.
#pragma once

#include "bookrange.h"
#include "booksheet.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace qv::reports {

class BookPainter {
public:
    // Space between a cell's edge and its text, in twips (2 and 1 pixels at 96 dpi).
    static constexpr int kPadX = 30;
    static constexpr int kPadY = 15;

    explicit BookPainter(const BookSheet& sheet) : m_sheet(sheet) {}

    // The font of a style with its size in twips as pixel size (a painter scaled to twips draws it
    // at its point size).
    [[nodiscard]] static QFont cellFont(const BookStyle& style);
    // The font a cell's text is drawn in within widthTwips (padding included): cellFont, made
    // smaller down to half its size when the text (wrapped: its longest word) is wider, or, wrapped,
    // when its lines are taller than heightTwips (padding included; 0: any height).
    [[nodiscard]] static QFont fittedFont(const BookStyle& style, const QString& text, double widthTwips,
                                          double heightTwips = 0);
    // Height in twips that text needs in style over widthTwips (wrapped when the style wraps),
    // padding included.
    [[nodiscard]] static qint64 textHeightTwips(const BookStyle& style, const QString& text, qint64 widthTwips);

    // Size of range in twips.
    [[nodiscard]] QSizeF rangeSize(const CellRange& range) const;
    // The rectangle of a cell (or of the merged range it belongs to) in twips, relative to the top
    // left corner of range.
    [[nodiscard]] QRectF cellRect(const CellRange& range, qint32 row, qint32 col) const;

    // Draws range with its top left corner at origin (device pixels), pixelsPerTwip device pixels to
    // the twip (at 96 dpi and 100 % zoom, 1/15). Only what lies inside range is drawn.
    void paint(QPainter& painter, const CellRange& range, QPointF origin, double pixelsPerTwip) const;

private:
    [[nodiscard]] double columnOffset(const CellRange& range, qint32 col) const;
    [[nodiscard]] double rowOffset(const CellRange& range, qint32 row) const;

    const BookSheet& m_sheet;
};

} // namespace qv::reports
