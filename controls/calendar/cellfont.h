// The calendar control's default font: one face for the views, their day cells and appointment
// elements; the cells and elements keep their font among their stored properties only where it was
// changed.
#pragma once

#include <QFont>
#include <QString>
#include <QVariantMap>

namespace qv::calendar {

inline const QString kCalendarFontName = QStringLiteral("MS Sans Serif");
inline constexpr float kViewFontSize = 9;
inline constexpr float kCellFontSize = 8;

// Adds FontName and FontSize to stored where they differ from the defaults.
void saveCellFont(QVariantMap& stored, const QString& name, float size);

// Reads FontName and FontSize back (the defaults where they are missing) and gives font the face
// of a name that is not empty and a size above 0.
void loadCellFont(const QVariantMap& stored, QString& name, float& size, QFont& font);

} // namespace qv::calendar
