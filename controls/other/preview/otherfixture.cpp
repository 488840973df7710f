/*
 * Fills a tree with a fixed two-level set of nodes in English or Chinese. The two pictures are
 * registered first, under the names the nodes then refer to. Rows are added in table order, and a
 * row with a parent hangs under the node with that key, so parents stand before their children.
 */
#include "otherfixture.h"

#include "tree.h"

#include <QPainter>
#include <QPixmap>

namespace qv::other::fixture {
namespace {

QIcon folderPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
    return QIcon(pm);
}

QIcon leafPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 9, 13);
    p.drawLine(5, 5, 10, 5);
    p.drawLine(5, 8, 10, 8);
    return QIcon(pm);
}

// A null parent marks a top-level node, and that one field also decides the relationship and the
// picture.
struct Entry {
    const char* key;
    const char* parent;
    const char* english;
    const char* chinese;
};

} // namespace

void fillTree(Tree& tree, qv::text::Language language)
{
    (void)tree.TreeListImages().Add(QStringLiteral("folder"), folderPicture());
    (void)tree.TreeListImages().Add(QStringLiteral("leaf"), leafPicture());
    static const Entry entries[] = {
        {"M1", nullptr, "Standard sale", "标准销售"},
        {"M1S1", "M1", "Prospecting", "寻找客户"},
        {"M1S2", "M1", "Qualification", "资格审查"},
        {"M1S3", "M1", "Proposal & quote", "方案与报价"},
        {"M1S4", "M1", "Negotiation", "谈判"},
        {"M1S5", "M1", "Closed", "成交"},
        {"M2", nullptr, "Key account sale", "大客户销售"},
        {"M2S1", "M2", "Needs analysis", "需求分析"},
        {"M2S2", "M2", "Pilot", "试点"},
        {"M3", nullptr, "Renewal", "续约"},
    };
    const bool chinese = language == qv::text::Language::Chinese;
    for (const Entry& e : entries) {
        // Only the text depends on the language; the keys stay the same, so lookups such as M1
        // work in both.
        const QString text = chinese ? QString::fromUtf8(e.chinese) : QString::fromUtf8(e.english);
        const auto relationship = e.parent ? tvwChild : tvwLast;
        const QString picture = e.parent ? QStringLiteral("leaf") : QStringLiteral("folder");
        (void)tree.TreeNodes().Add(e.parent ? QString::fromLatin1(e.parent) : QString(), relationship,
                                   QString::fromLatin1(e.key), text, picture);
    }
    // A failed lookup is passed over, so the tree would simply stay collapsed.
    if (auto first = tree.TreeNodes().Item(QStringLiteral("M1")); first.ok())
        first.value().setExpanded(true);
}

} // namespace qv::other::fixture
