// The drawn parts of the grid's surface as records: headers, row markers, cells, sum cells, cell
// pictures, the sum rules and the column-move markers. Each array keeps element 0 as the template
// that new elements copy (hidden), and the painting fills the records; the surface draws them all in
// one pass, in stacking order. Keeping them as records lets the layout be checked without pixels.
// Indices are 32-bit, so a tall window with many columns never runs out of them.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <map>

namespace qv::grid {

enum class ElementAlignment : qint32 { Left = 0, Right = 1, Center = 2 };

struct GridElement {
    qint32 Index = 0;
    QRect Rect;                 // twips on the surface
    QString Caption;
    quint32 BackColor = 0x00FFFFFF;
    quint32 ForeColor = 0x00000000;
    QFont Font;
    ElementAlignment Alignment = ElementAlignment::Left;
    QPixmap Picture;            // drawn unscaled from the top-left corner, cut at the edges
    bool Visible = false;
    quint64 ZOrder = 0;         // higher is drawn later (in front)
    QString Tag;                // a header's drag under way: "Resize", "Move" or empty
    qint32 MousePointer = 0;    // 0 the default pointer; 99 a header's resize pointer

    friend bool operator==(const GridElement& a, const GridElement& b)
    {
        return a.Index == b.Index && a.Rect == b.Rect && a.Caption == b.Caption && a.BackColor == b.BackColor
            && a.ForeColor == b.ForeColor && a.Font == b.Font && a.Alignment == b.Alignment
            && a.Picture.cacheKey() == b.Picture.cacheKey() && a.Visible == b.Visible && a.ZOrder == b.ZOrder
            && a.Tag == b.Tag && a.MousePointer == b.MousePointer;
    }
};

// An indexed set of elements whose element 0 is the template.
class ElementArray {
public:
    ElementArray() { m_items[0].Index = 0; }

    [[nodiscard]] GridElement& templ() { return m_items[0]; }
    [[nodiscard]] const GridElement& templ() const { return m_items.at(0); }
    [[nodiscard]] bool exists(qint32 index) const { return m_items.count(index) != 0; }
    // The element, made from the template (hidden) when it is not there yet; an existing one is
    // answered as it is.
    GridElement& load(qint32 index)
    {
        auto it = m_items.find(index);
        if (it != m_items.end())
            return it->second;
        GridElement element = m_items[0];
        element.Index = index;
        element.Visible = false;
        return m_items.emplace(index, std::move(element)).first->second;
    }
    [[nodiscard]] const GridElement* find(qint32 index) const
    {
        const auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : &it->second;
    }
    [[nodiscard]] GridElement* find(qint32 index)
    {
        const auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : &it->second;
    }
    // Removes every element but the template.
    void unloadAll()
    {
        GridElement keep = std::move(m_items[0]);
        m_items.clear();
        m_items.emplace(0, std::move(keep));
    }
    // Elements including the template.
    [[nodiscard]] qint32 count() const { return qint32(m_items.size()); }
    [[nodiscard]] const std::map<qint32, GridElement>& items() const { return m_items; }

private:
    std::map<qint32, GridElement> m_items;
};

} // namespace qv::grid
