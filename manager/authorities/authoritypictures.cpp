// A large tick is the inherited (or the role's) grant, the small one in the lower right the grant in
// addition; a user cell granted both ways shows the large tick with a second one beside it.
#include "authoritypictures.h"

#include "authoritycells.h"

#include <QPainter>
#include <QPen>

namespace qv::manager::authorities {
namespace {

constexpr int kSize = 11;
const QColor kFrame(146, 146, 146);
const QColor kTick(0, 0, 255);
const QColor kMark(137, 114, 129);

QPixmap blank()
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    return picture;
}

void box(QPainter& p)
{
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, kSize - 1, kSize - 1);
}

void largeTick(QPainter& p, const QColor& color, int dx = 0)
{
    p.setPen(QPen(color, 1));
    for (int i = 0; i < 2; ++i) {
        p.drawLine(2 + dx, 4 + i, 4 + dx, 6 + i);
        p.drawLine(4 + dx, 6 + i, 8 + dx, 2 + i);
    }
}

void smallTick(QPainter& p)
{
    p.setPen(QPen(kTick, 1));
    p.drawLine(5, 7, 6, 8);
    p.drawLine(6, 8, 9, 5);
}

void asterisk(QPainter& p)
{
    p.setPen(QPen(kMark, 1));
    p.drawLine(5, 1, 5, 9);
    p.drawLine(1, 5, 9, 5);
    p.drawLine(2, 2, 8, 8);
    p.drawLine(2, 8, 8, 2);
}

} // namespace

QPixmap authorityStatePicture(const QString& state)
{
    QPixmap picture = blank();
    QPainter p(&picture);
    const auto is = [&state](const char* name) { return state == QLatin1String(name); };
    if (is(kRoleCheckedUserChecked)) {
        box(p);
        largeTick(p, kTick, -1);
        smallTick(p);
    } else if (is(kRoleCheckedUserUnChecked) || is(kRoleChecked)) {
        box(p);
        largeTick(p, kTick);
    } else if (is(kRoleUnCheckedUserChecked)) {
        box(p);
        smallTick(p);
    } else if (is(kRoleUnCheckedUserUnChecked) || is(kRoleUnChecked)) {
        box(p);
    } else if (is(kUnknown)) {
        asterisk(p);
    } else if (is(kEnable)) {
        largeTick(p, kMark);
    }
    // psNoOperation, psDisable and anything else show nothing.
    p.end();
    return picture;
}

} // namespace qv::manager::authorities
