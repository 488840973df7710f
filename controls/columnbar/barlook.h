// The look the column bar's item list and its title row both keep and store: the colours of the
// label border, the background, the text, the active label and the focused one, and the font. The
// stored names differ only by the part's word ("List" or "Title"); ColorFocus is the same name in
// both. Colours are 0x00BBGGRR numbers.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace qv::columnbar {

struct BarLook {
    quint32 border = 0x00FFB0B0;
    quint32 background = 0x00600000;
    quint32 text = 0x00FFD0D0;
    quint32 active = 0x00C0FFFF;
    quint32 focus = 0x00FFE0E0;
    QString fontName = QStringLiteral("MS Sans Serif");
    double fontSize = 10;
    bool fontBold = true;

    [[nodiscard]] QFont font() const;
    // The fill and text colour of a label in state 0 (normal), 1 (active) or 2 (focused); none for
    // any other state.
    [[nodiscard]] std::optional<std::pair<QColor, QColor>> labelColours(int state) const;
    // The look under the part's stored names (part: "List" or "Title").
    void save(QVariantMap& stored, const QString& part) const;
    // Reads the look from its stored names; a missing or unreadable value takes its default.
    void load(const QVariantMap& stored, const QString& part);
};

} // namespace qv::columnbar
