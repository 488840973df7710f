// The host's user commands as buttons: style 0 right-aligned in the caption band and kept clear of
// what the band shows at its left, styles 1 (from the left) and 2 (from the right) in the command
// bar below the horizontal scroll bar, whose strip the layout measures reserve. Every run builds the
// buttons anew from the collection; positions are worked out in twips.
#include "grid.h"

#include "fontmap.h"

#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace qv::grid {

using qv::controls::UserCommandStyle;

namespace {

constexpr qint32 kCaptionBorderWidth = 2; // the caption frame's border, as in the band's layout
constexpr qint32 kCommandButtonHeight = 315;     // twips

} // namespace

QFont Grid::userCommandFont() const
{
    return qv::ui::mapFont(UserCommandsFontName(), UserCommandsFontSize());
}

void Grid::SetupUserCommands()
{
    const qint32 PX = px();
    const qint32 PY = py();
    const qint32 BW = kCaptionBorderWidth;
    // A negative width is not refused by the property; a button cannot be narrower than nothing.
    const qint32 templateWidth = std::max(0, m_userCommandsWidth);
    m_userCommandTemplate.width = templateWidth;
    m_userCommandTemplate.height = kCommandButtonHeight;
    m_userCommandTemplate.font = userCommandFont();

    // The click handler of a button may be what asked for this run: buttons go after the event.
    for (auto it = m_userCommandButtons.crbegin(); it != m_userCommandButtons.crend(); ++it) {
        (*it)->hide();
        (*it)->deleteLater();
    }
    m_userCommandButtons.clear();

    struct Placed {
        QPushButton* button;
        qint32 left = 0;
        qint32 top = 0;
        qint32 width = 0;
    };
    QList<Placed> captionBar;
    QList<Placed> rightGroup;
    QList<Placed> leftGroup;
    const auto commands = GridUserCommands().NewEnum();
    for (const UserCommandStyle style :
         {UserCommandStyle::CaptionBar, UserCommandStyle::CommandBarRight, UserCommandStyle::CommandBarLeft}) {
        for (const auto& command : commands) {
            if (command->Style() != style)
                continue;
            auto* b = new QPushButton(this);
            b->hide();
            b->setFocusPolicy(Qt::NoFocus);
            b->setText(command->DisplayName());
            b->setObjectName(command->Name());
            b->setProperty("Tag", command->Name());
            b->setFont(m_userCommandTemplate.font);
            const qint32 needed = QFontMetrics(m_userCommandTemplate.font)
                                      .horizontalAdvance(QLatin1Char(' ') + command->DisplayName() + QStringLiteral("  "))
                * PX;
            // A set width is the least a button gets: its caption is never cut in the user's font.
            const qint32 width = m_userCommandsAutoSize ? needed : std::max(templateWidth, needed);
            const QString name = command->Name();
            connect(b, &QPushButton::clicked, this, [this, name] { UserCommandClick(name); });
            m_userCommandButtons.append(b);
            Placed p{b, 0, 0, width};
            if (style == UserCommandStyle::CaptionBar)
                captionBar.append(p);
            else if (style == UserCommandStyle::CommandBarRight)
                rightGroup.append(p);
            else
                leftGroup.append(p);
        }
    }

    const qint32 W = width() * PX;
    // Right-aligned groups: the last command rightmost, 3 px between neighbours.
    auto fromRight = [&](QList<Placed>& group, qint32 top) {
        qint32 right = W - 4 * BW * PX;
        for (auto it = group.rbegin(); it != group.rend(); ++it) {
            it->left = right - it->width;
            it->top = top;
            right = it->left - 3 * PX;
        }
    };
    // Each edge goes to its nearest pixel, so gaps of whole pixels stay whole whatever the widths.
    auto pixels = [](qint32 twips, qint32 per) { return qint32(std::lround(double(twips) / per)); };
    auto put = [&](const Placed& p) {
        const qint32 left = pixels(p.left, PX);
        const qint32 top = pixels(p.top, PY);
        p.button->setGeometry(left, top, pixels(p.left + p.width, PX) - left,
                              pixels(p.top + kCommandButtonHeight, PY) - top);
    };

    fromRight(captionBar, 2 * BW * PY);

    if (!rightGroup.isEmpty() || !leftGroup.isEmpty()) {
        const qint32 H = height() * PY;
        const qint32 S = (m_hsl->y() + m_hsl->height()) * PY;
        const qint32 T = qint32(std::nearbyint(double(H - S - kCommandButtonHeight) / 2 + S));
        fromRight(rightGroup, T);
        qint32 left = 4 * PX;
        for (Placed& p : leftGroup) {
            p.left = left;
            p.top = T;
            left = p.left + p.width + 3 * PX;
        }
        for (const QList<Placed>* group : {&rightGroup, &leftGroup}) {
            for (const Placed& p : *group) {
                put(p);
                p.button->show();
                p.button->raise();
            }
        }
    }

    // Clearance from what the caption band shows at its left.
    qint32 M = W;
    for (const Placed& p : captionBar)
        M = std::min(M, p.left);
    auto rightEdge = [PX](const QWidget* w) { return (w->x() + w->width()) * PX; };
    std::optional<qint32> L;
    switch (m_style) {
    case 0: L = BW * PX + LayoutWidth(0) + 5 * PX; break;
    case 1: L = rightEdge(m_cmdUndo) + 5 * PX; break;
    case 2: L = rightEdge(m_cmdFind) + 5 * PX; break;
    case 99: L = 5 * PX; break;
    default: break; // other styles are only stored: the buttons stay where the right edge puts them
    }
    const qint32 shift = L && *L > M ? *L - M : 0;
    const bool editable = m_recordset != nullptr && !m_recordset->Locked();
    for (Placed& p : captionBar) {
        p.left += shift; // past the grid's right edge they are cut off by it
        put(p);
        p.button->setEnabled(editable && (!m_userCommandRule || m_userCommandRule(p.button->objectName())));
        p.button->show();
    }
}

} // namespace qv::grid
