#include "sheetlayout.h"

namespace qv::sheets {

namespace {

// One row of a kind's table: a text field with its title and, where it has one, its button.
struct TextRow {
    int index;
    int tab;
    const char* tag;
    const char* title;
    QRect titleAt;
    QRect fieldAt;
    FieldButtonPicture button;
    QPoint buttonAt;
    qint32 style;
};

void addTextRows(SheetLayout& layout, std::initializer_list<TextRow> rows)
{
    // Titles first, then the fields, then the buttons: the enumeration order the layout keeps.
    for (const TextRow& r : rows) {
        layout.Controls.append(SheetFieldControl{SheetControlKind::Title, r.index, QString::fromLatin1(r.tag), r.titleAt, 0,
                                               -1, true, FieldButtonPicture::None, QString::fromUtf8(r.title)});
    }
    for (const TextRow& r : rows) {
        layout.Controls.append(SheetFieldControl{SheetControlKind::Text, r.index, QString::fromLatin1(r.tag), r.fieldAt,
                                               r.style, r.tab, true, FieldButtonPicture::None, QString()});
    }
    int button = 0;
    for (const TextRow& r : rows) {
        if (r.button == FieldButtonPicture::None)
            continue;
        layout.Controls.append(SheetFieldControl{SheetControlKind::Button, button++, QString::fromLatin1(r.tag),
                                               QRect(r.buttonAt, QSize(240, 240)), 0, -1, true, r.button, QString()});
    }
}

} // namespace

SheetLayout SheetLayout::account()
{
    SheetLayout layout;
    layout.Name = QStringLiteral("Account");
    layout.DesignArea = QSize(9915, 2070);
    layout.CaptionLabel = QRect(0, 75, 1515, 315);
    layout.TabPicTableStart = 0;
    layout.TabPicTableUp = 2;
    layout.TabNewRecord = 3;
    layout.TabCopyRecord = 4;
    layout.TabDeleteRecord = 5;
    layout.TabUndo = 6;
    layout.TabPicTableDown = 22;
    layout.TabUserCommand = 45;
    using P = FieldButtonPicture;
    addTextRows(layout, {
        {0, 7, "F_ACCSNAME", "Account", {45, 450, 765, 270}, {840, 450, 2700, 270}, P::None, {}, 0},
        {1, 8, "M_ADDR_DETAIL", "Address", {45, 855, 765, 270}, {840, 855, 1005, 270}, P::Ellipsis, {1830, 855}, 0},
        {2, 10, "M_ADDR_CITY", "City", {45, 1260, 765, 270}, {840, 1260, 1200, 270}, P::None, {}, 0},
        {3, 11, "M_ADDR_PROVINCE", "State", {1785, 1260, 915, 270}, {2745, 1260, 795, 270}, P::None, {}, 0},
        {4, 12, "M_ADDR_POSTALCODE", "Zip", {45, 1650, 765, 270}, {840, 1650, 1185, 270}, P::None, {}, 0},
        {5, 13, "M_ADDR_COUNTRY", "Country", {1785, 1650, 915, 270}, {2745, 1650, 795, 270}, P::None, {}, 0},
        {6, 14, "F_ACCTYPE", "Type", {3585, 450, 915, 270}, {4545, 450, 1710, 270}, P::Arrow, {6255, 465}, 0},
        {7, 15, "F_ACCDESCRIPT", "Description", {3585, 870, 915, 270}, {4545, 870, 1710, 270}, P::Ellipsis, {6255, 885}, 1},
        {8, 16, "M_IND_NAME", "Industries", {3585, 1260, 915, 270}, {4545, 1260, 1710, 270}, P::Ellipsis, {6255, 1275}, 0},
        {9, 17, "F_ACCSTATUS", "Status", {3585, 1665, 915, 270}, {4545, 1665, 1710, 270}, P::Arrow, {6255, 1680}, 0},
        {10, 18, "F_ACCTEL", "Main Phone#", {6660, 450, 1365, 270}, {8145, 450, 1560, 270}, P::None, {}, 0},
        {11, 19, "F_ACCFAX", "Main Fax#", {6660, 870, 1365, 270}, {8145, 870, 1560, 270}, P::None, {}, 0},
        {12, 20, "F_ACCURL", "URL", {6660, 1260, 1365, 270}, {8145, 1260, 1560, 270}, P::None, {}, 0},
        {13, 21, "PRIM_LOGINNAME", "Sales Team", {6660, 1665, 1365, 270}, {8145, 1665, 1305, 270}, P::Ellipsis, {9450, 1680}, 0},
        {14, 9, "M_ADDR_SITE", "Site", {1830, 855, 870, 270}, {2745, 855, 795, 270}, P::None, {}, 0},
    });
    return layout;
}

} // namespace qv::sheets
