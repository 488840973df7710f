// The chart library's error box and its small value helper. ShowErrorMessage shows, through the
// message-box port, the failing operation's name as the title and "Error:" with the error number in
// decimal, a line break and the description as the text. While its box is open (the port is still
// showing it) a second error does not open another box: the open box's texts are replaced.
#pragma once

#include "variant.h"

#include <QString>

namespace qv::charts {

class ChartErrorBox {
public:
    // The library's one box.
    [[nodiscard]] static ChartErrorBox& instance();

    // Shows the box for an error of operation title, or replaces the texts of the open box.
    void show(const QString& title, qint32 number, const QString& description);

    [[nodiscard]] bool isOpen() const { return m_open; }
    // The texts of the box now open, or of the last one shown.
    [[nodiscard]] QString titleText() const { return m_title; }
    [[nodiscard]] QString descriptionText() const { return m_description; }

private:
    bool m_open = false;
    QString m_title;
    QString m_description;
};

// The library's failure report: ChartErrorBox::instance().show(...). Never fails back.
void ShowErrorMessage(const QString& title, qint32 number, const QString& description);

// "" for Empty or Null, else the value as text (0 gives "0").
[[nodiscard]] QString NullToText(const Variant& value);

} // namespace qv::charts
