// The nineteen entity sheet kinds as tables: one row per field control, as the kinds are designed
// (column, default title, title, field and button places in twips, style, tab index), and one
// catalogue line per kind (designer area, caption label, caption font, frame tab indices). A kind's
// few behaviours of its own are flags on its layout; the one RecordSheet reads it all.
#include "sheetlayout.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace qv::sheets {

namespace {

using K = SheetControlKind;
using P = FieldButtonPicture;

// One field of a kind: a text field, a check box or a lone field button, with its title (nullptr:
// none) and its button (P::None: none). Rects are left, top, width, height in twips.
struct KindRow {
    // Decides which passes of fromEntry use the row: Text and Check rows give a field control, and
    // a Button row gives nothing but its button.
    SheetControlKind kind;
    // The control's number among those of its own kind, so texts and check boxes both start at 0.
    // It is not the row's position in the table: in the Opportunity table index 15 stands fourth.
    int index;
    // A hidden field still becomes a control and keeps its tag among the bound ones; it is marked
    // not visible and left out of the tab walk.
    bool hidden;
    qint32 style; // 0 one line, 1 several lines, 2 several lines with a scroll bar
    // The tab place as designed. inReadingOrder deals the places out again among the shown fields,
    // so what lasts of these numbers is the smallest one, where the walk starts. A Button row's -1
    // is not read.
    int tab;
    // The column name. The title, the field and the button made from one row all carry it, which
    // is how they can be matched to each other.
    const char* tag;
    // With nullptr no title control is made and titleAt is not read.
    const char* title;
    QRect titleAt;
    // Its top and left decide the tab order as well as the place, so moving a field by more than a
    // few twips can change where Tab goes. Not read for a Button row.
    QRect fieldAt;
    FieldButtonPicture button;
    // Read when button is not P::None; an empty rectangle stands here otherwise.
    QRect buttonAt;
};

// Fifteen shown fields share the places 7 to 21, which leaves the trap at its designed 22. Reading
// order goes across the whole sheet: Account 7, Type 8, Main Phone# 9, then Address 10, Site 11,
// Description 12 and Main Fax# 13. Site stands near the end of the table with index 14, yet its
// place on the address line decides its turn.
const KindRow kAccountRows[] = {
    {K::Text, 0, false, 0, 7, "F_ACCSNAME", "Account", {45, 450, 765, 270}, {840, 450, 2700, 270}, P::None, {}},
    {K::Text, 1, false, 0, 8, "M_ADDR_DETAIL", "Address", {45, 855, 765, 270}, {840, 855, 1005, 270}, P::Ellipsis, {1830, 855, 240, 240}},
    {K::Text, 2, false, 0, 10, "M_ADDR_CITY", "City", {45, 1260, 765, 270}, {840, 1260, 1200, 270}, P::None, {}},
    {K::Text, 3, false, 0, 11, "M_ADDR_PROVINCE", "State", {1785, 1260, 915, 270}, {2745, 1260, 795, 270}, P::None, {}},
    {K::Text, 4, false, 0, 12, "M_ADDR_POSTALCODE", "Zip", {45, 1650, 765, 270}, {840, 1650, 1185, 270}, P::None, {}},
    {K::Text, 5, false, 0, 13, "M_ADDR_COUNTRY", "Country", {1785, 1650, 915, 270}, {2745, 1650, 795, 270}, P::None, {}},
    {K::Text, 6, false, 0, 14, "F_ACCTYPE", "Type", {3585, 450, 915, 270}, {4545, 450, 1710, 270}, P::Arrow, {6255, 465, 240, 240}},
    {K::Text, 7, false, 1, 15, "F_ACCDESCRIPT", "Description", {3585, 870, 915, 270}, {4545, 870, 1710, 270}, P::Ellipsis, {6255, 885, 240, 240}},
    {K::Text, 8, false, 0, 16, "M_IND_NAME", "Industries", {3585, 1260, 915, 270}, {4545, 1260, 1710, 270}, P::Ellipsis, {6255, 1275, 240, 240}},
    {K::Text, 9, false, 0, 17, "F_ACCSTATUS", "Status", {3585, 1665, 915, 270}, {4545, 1665, 1710, 270}, P::Arrow, {6255, 1680, 240, 240}},
    {K::Text, 10, false, 0, 18, "F_ACCTEL", "Main Phone#", {6660, 450, 1365, 270}, {8145, 450, 1560, 270}, P::None, {}},
    {K::Text, 11, false, 0, 19, "F_ACCFAX", "Main Fax#", {6660, 870, 1365, 270}, {8145, 870, 1560, 270}, P::None, {}},
    {K::Text, 12, false, 0, 20, "F_ACCURL", "URL", {6660, 1260, 1365, 270}, {8145, 1260, 1560, 270}, P::None, {}},
    {K::Text, 13, false, 0, 21, "PRIM_LOGINNAME", "Sales Team", {6660, 1665, 1365, 270}, {8145, 1665, 1305, 270}, P::Ellipsis, {9450, 1680, 240, 240}},
    {K::Text, 14, false, 0, 9, "M_ADDR_SITE", "Site", {1830, 855, 870, 270}, {2745, 855, 795, 270}, P::None, {}},
    {K::Check, 0, true, 0, 23, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// The walk starts at 9 here, since the frame's own controls reach up to 8. Nine shown fields take
// 9 to 17: Login Name, Login Domain and Description 9 to 11, down to Team Name 16 and Active 17.
// The last two have tops of 1575 and 1620, 45 twips apart, and so count as one row. The trap stays
// at 26.
const KindRow kUserInfoRows[] = {
    {K::Text, 0, false, 0, 9, "F_ULOGINNAME", "Login Name", {45, 495, 1050, 255}, {1170, 495, 2040, 285}, P::Arrow, {3225, 525, 240, 240}},
    {K::Text, 1, false, 0, 10, "F_NTDOMAIN", "Login Domain", {3465, 495, 1005, 270}, {4545, 495, 1770, 285}, P::None, {}},
    {K::Text, 2, false, 0, 11, "F_USURNAME", "Last Name", {45, 855, 1050, 270}, {1170, 855, 945, 285}, P::None, {}},
    {K::Text, 3, false, 0, 12, "F_UGIVENNAME", "First Name", {2160, 855, 960, 270}, {3195, 855, 1035, 285}, P::None, {}},
    {K::Text, 4, false, 0, 13, "F_UPREFIX", "Mr/Ms", {4320, 855, 690, 270}, {5040, 855, 1005, 285}, P::Arrow, {6075, 885, 240, 240}},
    {K::Text, 5, false, 0, 14, "F_UJOBTITLE", "Job Title", {45, 1215, 1050, 270}, {1170, 1215, 5100, 285}, P::None, {}},
    {K::Text, 6, false, 0, 15, "TEAM_NAME", "Team Name", {45, 1575, 1050, 270}, {1170, 1575, 3555, 285}, P::Arrow, {4725, 1620, 240, 240}},
    {K::Text, 7, false, 2, 17, "F_UDUTY", "Description", {6435, 495, 1065, 495}, {7515, 495, 2325, 1440}, P::Arrow, {10440, 465, 240, 235}},
    {K::Check, 0, false, 0, 16, "F_ISACTIVE", "Active", {5085, 1620, 810, 225}, {6030, 1620, 195, 195}, P::None, {}},
};
// The one table in which FORE_SIGNAL is shown and has a title, so it takes a tab place too.
// Seventeen fields share 7 to 23: Opportunity 7, Account 8 and Revenue 9 on the first line, and
// Sales Stage, alone on the lowest one, 23. That extra line at 2040 is why this kind's area is
// 2460 high, not the 2070 of Account.
const KindRow kOpportunityRows[] = {
    {K::Text, 0, false, 0, 7, "F_OPPNAME", "Opportunity", {90, 450, 1005, 270}, {1125, 450, 1965, 270}, P::None, {}},
    {K::Text, 1, false, 1, 8, "F_OPPDESCRIPT", "Description", {90, 855, 1005, 270}, {1125, 855, 1695, 270}, P::Ellipsis, {2820, 870, 240, 240}},
    {K::Text, 2, false, 0, 9, "PRIM_LOGINNAME", "Sales Team", {90, 1260, 1005, 270}, {1125, 1260, 1695, 270}, P::Ellipsis, {2820, 1275, 240, 240}},
    {K::Text, 15, false, 0, 10, "SMETHOD_NAME", "Sales Method", {90, 1650, 1005, 270}, {1125, 1650, 1695, 270}, P::Arrow, {2820, 1665, 240, 240}},
    // The method takes the stage's place and the stage goes under it, on a row of its own below.
    {K::Text, 3, false, 0, 11, "SSTAGE_NAME", "Sales Stage", {90, 2040, 1005, 270}, {1125, 2040, 1695, 270}, P::Arrow, {2820, 2055, 240, 240}},
    {K::Text, 4, false, 0, 12, "ACC_SNAME", "Account", {3165, 450, 765, 270}, {3960, 450, 2460, 270}, P::Arrow, {6420, 465, 240, 240}},
    {K::Text, 5, false, 0, 13, "ADDR_DETAIL", "Address", {3165, 855, 765, 270}, {3960, 855, 945, 270}, P::Ellipsis, {4890, 870, 240, 240}},
    {K::Text, 6, false, 0, 15, "ADDR_CITY", "City", {3165, 1260, 765, 270}, {3960, 1260, 1140, 270}, P::None, {}},
    {K::Text, 7, false, 0, 17, "ADDR_POSTALCODE", "Zip", {3165, 1650, 765, 270}, {3960, 1650, 1125, 270}, P::None, {}},
    {K::Text, 8, false, 0, 16, "ADDR_PROVINCE", "State", {4905, 1260, 915, 270}, {5865, 1260, 795, 270}, P::None, {}},
    {K::Text, 9, false, 0, 18, "ADDR_COUNTRY", "Country", {4905, 1650, 915, 270}, {5865, 1650, 795, 270}, P::None, {}},
    {K::Text, 10, false, 0, 19, "FORE_REVENUE", "Revenue", {6705, 465, 1035, 270}, {7770, 465, 1755, 270}, P::Ellipsis, {9540, 465, 240, 240}},
    {K::Text, 11, false, 0, 20, "F_OPPCLSDATE", "Close Date", {6705, 855, 1035, 270}, {7770, 855, 1755, 270}, P::Arrow, {9540, 870, 240, 240}},
    {K::Text, 12, false, 0, 21, "FORE_PROBABILITY", "Prob%", {6705, 1260, 1035, 270}, {7770, 1260, 720, 270}, P::Arrow, {8490, 1275, 240, 240}},
    {K::Text, 13, false, 0, 23, "CLUESRC_DESCRIPT", "Source", {6705, 1650, 1035, 270}, {7770, 1650, 1755, 270}, P::Arrow, {9540, 1665, 240, 240}},
    {K::Text, 14, false, 0, 14, "ADDR_SITE", "Site", {5055, 855, 765, 270}, {5850, 855, 795, 270}, P::None, {}},
    {K::Check, 0, false, 0, 22, "FORE_SIGNAL", "Forecast", {8790, 1260, 765, 270}, {9585, 1260, 195, 195}, P::None, {}},
};
// Threat is designed with tab 44 but stands on the first line, so the walk gives it 8, between
// Competitor 7 and URL 9. Fifteen fields then fill 7 to 21. The designed trap at 21 would fall on
// the last of them, and inReadingOrder moves it to 22.
const KindRow kCompetitorRows[] = {
    {K::Text, 0, false, 0, 7, "F_ACCSNAME", "Competitor", {45, 450, 915, 270}, {975, 450, 1980, 270}, P::None, {}},
    {K::Text, 1, false, 0, 15, "M_ADDR_DETAIL", "Address", {6300, 855, 765, 270}, {7095, 855, 915, 270}, P::Ellipsis, {7995, 870, 240, 240}},
    {K::Text, 2, false, 0, 17, "M_ADDR_CITY", "City", {6300, 1260, 765, 270}, {7110, 1260, 1125, 270}, P::None, {}},
    {K::Text, 3, false, 0, 18, "M_ADDR_PROVINCE", "State", {8055, 1260, 915, 270}, {9000, 1260, 795, 270}, P::None, {}},
    {K::Text, 4, false, 0, 19, "M_ADDR_POSTALCODE", "Zip", {6300, 1650, 765, 270}, {7095, 1650, 1125, 270}, P::None, {}},
    {K::Text, 5, false, 0, 20, "M_ADDR_COUNTRY", "Country", {8040, 1650, 915, 270}, {9000, 1650, 795, 270}, P::None, {}},
    {K::Text, 6, false, 0, 8, "CPTTTYPE_NAME", "Type", {30, 855, 915, 270}, {990, 855, 1710, 270}, P::Arrow, {2700, 870, 240, 240}},
    {K::Text, 7, false, 1, 11, "F_ACCDESCRIPT", "Description", {3015, 870, 1230, 270}, {4275, 870, 1440, 270}, P::Ellipsis, {5715, 885, 240, 240}},
    {K::Text, 8, false, 0, 9, "M_IND_NAME", "Industries", {30, 1260, 915, 270}, {990, 1260, 1710, 270}, P::Ellipsis, {2700, 1275, 240, 240}},
    {K::Text, 9, false, 0, 10, "F_CPTTSTATUS", "Status", {30, 1650, 915, 270}, {990, 1650, 1710, 270}, P::Arrow, {2700, 1665, 240, 240}},
    {K::Text, 10, false, 0, 12, "F_ACCTEL", "Main Phone#", {3015, 1260, 1230, 270}, {4275, 1260, 1665, 270}, P::None, {}},
    {K::Text, 11, false, 0, 13, "F_ACCFAX", "Main Fax#", {3015, 1650, 1230, 270}, {4275, 1650, 1665, 270}, P::None, {}},
    {K::Text, 12, false, 0, 14, "F_ACCURL", "URL", {6150, 450, 915, 270}, {7110, 450, 2685, 270}, P::None, {}},
    {K::Text, 13, false, 1, 44, "CPTTRANK_NAME", "Threat", {3015, 450, 1230, 270}, {4275, 450, 1440, 270}, P::Arrow, {5715, 465, 240, 240}},
    {K::Text, 14, false, 0, 16, "M_ADDR_SITE", "Site", {8190, 840, 765, 270}, {8985, 840, 795, 270}, P::None, {}},
    {K::Check, 0, true, 0, 22, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// The second line shows why rows are sorted again from the left: Job Title stands before Dept in
// the table, but its left edge is 4545 against 2835, so Tab reaches Nick Name 11, Dept 12, then
// Job Title 13. Account, on the first line, moves from the designed 19 to 10. The twenty-one
// fields end at 27, just before the trap at 28.
const KindRow kContactRows[] = {
    {K::Text, 0, false, 0, 7, "F_SURNAME", "First Name", {90, 405, 1020, 270}, {1170, 405, 585, 270}, P::None, {}},
    {K::Text, 1, false, 0, 8, "F_GIVENNAME", "Last Name", {1755, 405, 1065, 270}, {2835, 405, 825, 270}, P::None, {}},
    {K::Text, 2, false, 0, 9, "F_PREFIX", "Mr/Ms", {3690, 405, 795, 270}, {4545, 405, 630, 270}, P::Arrow, {5175, 420, 240, 240}},
    {K::Text, 3, false, 0, 12, "F_JOBTITLE", "Job Title", {3465, 720, 1020, 270}, {4545, 720, 855, 270}, P::None, {}},
    {K::Text, 4, false, 0, 11, "F_DEPT", "Dept", {1755, 720, 1065, 270}, {2835, 720, 825, 270}, P::None, {}},
    {K::Text, 5, false, 0, 13, "F_OFFICETEL", "Work #", {45, 1035, 1065, 270}, {1170, 1035, 1530, 270}, P::None, {}},
    {K::Text, 6, false, 0, 14, "F_HOMETEL", "Home #", {2745, 1035, 1050, 270}, {3825, 1035, 1575, 270}, P::None, {}},
    {K::Text, 7, false, 0, 15, "F_OFFICEFAX", "Fax #", {45, 1350, 1065, 270}, {1170, 1350, 1530, 270}, P::None, {}},
    {K::Text, 8, false, 0, 16, "F_MOBILETEL", "Cellular #", {2745, 1350, 1050, 270}, {3825, 1350, 1575, 270}, P::None, {}},
    {K::Text, 9, false, 0, 17, "F_ASSNAME", "Assistant", {45, 1665, 1065, 270}, {1170, 1665, 1530, 270}, P::None, {}},
    {K::Text, 10, false, 0, 18, "F_ASSTEL", "Asst. #", {2745, 1665, 1050, 270}, {3825, 1665, 1575, 270}, P::None, {}},
    {K::Text, 11, false, 0, 19, "ACC_SNAME", "Account", {5430, 405, 900, 285}, {6345, 405, 3240, 270}, P::Arrow, {9585, 420, 240, 240}},
    {K::Text, 12, false, 0, 20, "O_ADDR_DETAIL", "Address", {5430, 720, 900, 285}, {6345, 720, 1305, 270}, P::Ellipsis, {7650, 735, 240, 240}},
    {K::Text, 13, false, 0, 22, "O_ADDR_CITY", "City", {5430, 1035, 900, 285}, {6345, 1035, 1500, 270}, P::None, {}},
    {K::Text, 14, false, 0, 23, "O_ADDR_PROVINCE", "State", {7695, 1035, 915, 285}, {8640, 1035, 1185, 270}, P::None, {}},
    {K::Text, 15, false, 0, 24, "O_ADDR_POSTALCODE", "Zip", {5430, 1350, 900, 285}, {6345, 1350, 1500, 270}, P::None, {}},
    {K::Text, 16, false, 0, 25, "O_ADDR_COUNTRY", "Country", {7695, 1350, 915, 285}, {8640, 1350, 1185, 270}, P::None, {}},
    {K::Text, 17, false, 0, 26, "F_EMAIL", "Email", {5430, 1665, 900, 285}, {6345, 1665, 1500, 270}, P::None, {}},
    {K::Text, 18, false, 0, 10, "F_NICKNAME", "Nick Name", {90, 720, 1020, 270}, {1170, 720, 585, 270}, P::None, {}},
    {K::Text, 19, false, 0, 27, "PRIM_LOGINNAME", "Sales Team", {7920, 1665, 1005, 270}, {8940, 1665, 645, 270}, P::Ellipsis, {9585, 1680, 240, 240}},
    {K::Text, 20, false, 0, 21, "O_ADDR_SITE", "Site", {7770, 720, 780, 285}, {8640, 720, 1185, 270}, P::None, {}},
    {K::Check, 0, true, 0, 29, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// The thirteen fields end at 19 while the trap stays at 36: it is raised when the fields reach it
// but not lowered to close a gap. Comments is 585 high and reaches down past the Account line, yet
// its top of 1395 alone counts, so it gets 18 and Account, at 1710, gets 19.
const KindRow kActivityRows[] = {
    {K::Text, 0, false, 0, 7, "F_ACTTYPE", "Activity_Type", {45, 450, 1260, 270}, {1350, 450, 1230, 285}, P::Arrow, {2580, 465, 240, 240}},
    {K::Text, 1, false, 0, 8, "F_ACTPETIME", "Due", {2790, 450, 1725, 270}, {4545, 450, 1530, 285}, P::Arrow, {6090, 465, 240, 240}},
    {K::Text, 2, false, 0, 9, "F_ACTPSTIME", "Planned Start", {6390, 450, 1635, 285}, {8055, 450, 1485, 285}, P::Arrow, {9540, 480, 240, 240}},
    {K::Text, 3, false, 1, 10, "F_ACTNAME", "Description", {45, 765, 1260, 270}, {1350, 765, 4155, 285}, P::Ellipsis, {5505, 780, 240, 240}},
    {K::Text, 4, false, 0, 11, "ACT_PRIORITY", "Priority", {45, 1080, 1260, 270}, {1350, 1080, 1230, 285}, P::Arrow, {2580, 1095, 240, 240}},
    {K::Text, 5, false, 0, 12, "ACT_STATUS", "Status", {2790, 1080, 1140, 270}, {3960, 1080, 1530, 285}, P::Arrow, {5505, 1095, 240, 240}},
    {K::Text, 6, false, 0, 13, "CONTACT_SURNAME", "First Name", {45, 1395, 1260, 270}, {1350, 1395, 1230, 285}, P::Arrow, {2580, 1410, 240, 240}},
    {K::Text, 7, false, 0, 14, "CONTACT_GIVENNAME", "Last Name", {2790, 1395, 1140, 270}, {3960, 1395, 1770, 285}, P::None, {}},
    {K::Text, 8, false, 0, 15, "ACC_SNAME", "Account", {45, 1710, 1260, 270}, {1350, 1710, 4155, 285}, P::Arrow, {5505, 1725, 240, 240}},
    {K::Text, 9, false, 0, 16, "F_ACTESDATE", "Date", {5805, 780, 960, 285}, {6795, 765, 1440, 285}, P::Arrow, {8250, 795, 240, 240}},
    {K::Text, 10, false, 0, 17, "F_ACTESTIME", "Start", {5805, 1080, 960, 285}, {6795, 1080, 720, 285}, P::Arrow, {7530, 1110, 240, 240}},
    {K::Text, 11, false, 0, 18, "ACT_DURATION", "Duration", {7785, 1080, 1095, 285}, {8895, 1080, 630, 285}, P::Arrow, {9540, 1110, 240, 240}},
    {K::Text, 12, false, 2, 19, "F_ACTCOMMENT", "Comments", {5805, 1395, 915, 585}, {6795, 1395, 2970, 585}, P::None, {}},
    {K::Check, 0, true, 0, 37, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// Description is a tall box, and its button is stretched to the same 690 twips. It is designed as
// the third stop but its top is 1260, so two full lines go before it and it gets 13. The eleven
// fields end at 17, with the trap at 18.
const KindRow kExpenseRows[] = {
    {K::Text, 0, false, 0, 7, "F_EPNO", "Expense #", {45, 450, 1080, 270}, {1200, 450, 1980, 270}, P::None, {}},
    {K::Text, 1, false, 0, 8, "F_EPTITLE", "Name", {45, 870, 1080, 270}, {1200, 870, 1980, 270}, P::None, {}},
    {K::Text, 2, false, 1, 9, "F_EPDESCRIPT", "Description", {45, 1260, 1080, 735}, {1170, 1260, 1770, 690}, P::Ellipsis, {2955, 1260, 240, 690}},
    {K::Text, 3, false, 0, 10, "F_ORGCHARGENO", "Charge #", {3270, 450, 1230, 270}, {4545, 450, 1710, 270}, P::None, {}},
    {K::Text, 4, false, 0, 11, "ACC_SNAME", "Account", {3270, 870, 1230, 270}, {4545, 870, 1470, 270}, P::Arrow, {6030, 885, 240, 240}},
    {K::Text, 5, false, 0, 12, "OPP_NAME", "Opportunity", {3270, 1260, 1230, 270}, {4545, 1260, 1485, 270}, P::Arrow, {6030, 1275, 240, 240}},
    {K::Text, 6, false, 0, 13, "F_CREATTIME", "Created", {3270, 1665, 1230, 270}, {4560, 1665, 1710, 270}, P::None, {}},
    {K::Text, 7, false, 0, 14, "F_EPADVPAID", "Cash Advance", {6345, 450, 1680, 270}, {8070, 450, 1470, 270}, P::Ellipsis, {9555, 465, 240, 240}},
    {K::Text, 8, false, 0, 15, "F_EPTTAMOUNT", "Total Amount", {6345, 870, 1680, 270}, {8070, 870, 1470, 270}, P::Ellipsis, {9555, 885, 240, 240}},
    {K::Text, 9, false, 0, 16, "F_EPPAYAMOUNT", "Paid Amount", {6345, 1260, 1680, 270}, {8070, 1260, 1470, 270}, P::Ellipsis, {9540, 1275, 240, 240}},
    {K::Text, 10, false, 0, 17, "AUDIT_STATUS", "Audit Status", {6345, 1665, 1680, 270}, {8070, 1665, 1470, 270}, P::Ellipsis, {9540, 1680, 240, 240}},
    {K::Check, 0, true, 0, 19, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// The contact is shown in two boxes that touch: the first runs from 8070 to 8640, where the second
// starts. The second has no title. The button right of both, at 9555, belongs to the row of the
// first box, so it carries the tag M_CONTACT_SURNAME.
const KindRow kExpenseItemRows[] = {
    {K::Text, 0, false, 0, 7, "F_EPISDATE", "Start Date", {45, 450, 1260, 270}, {1350, 450, 1530, 270}, P::Arrow, {2880, 465, 240, 240}},
    {K::Text, 1, false, 0, 8, "F_EPIEDATE", "End Date", {45, 870, 1260, 270}, {1335, 870, 1530, 270}, P::Arrow, {2880, 885, 240, 240}},
    {K::Text, 2, false, 1, 11, "F_EPIDESCRIPT", "Description", {3150, 450, 1590, 735}, {4785, 450, 1650, 690}, P::Ellipsis, {6435, 450, 240, 690}},
    {K::Text, 3, false, 0, 14, "F_ORGCHARGENO", "Charge #", {6735, 450, 1305, 270}, {8070, 450, 1710, 270}, P::None, {}},
    {K::Text, 4, false, 0, 15, "ACC_SNAME", "Account", {6735, 870, 1305, 270}, {8070, 870, 1470, 270}, P::Arrow, {9555, 885, 240, 240}},
    {K::Text, 5, false, 0, 16, "OPP_NAME", "Opportunity", {6735, 1305, 1305, 270}, {8070, 1305, 1470, 270}, P::Arrow, {9555, 1320, 240, 240}},
    {K::Text, 6, false, 0, 10, "F_EPIAMOUNT", "Amount", {45, 1710, 1260, 270}, {1350, 1710, 1530, 270}, P::Ellipsis, {2880, 1725, 240, 240}},
    {K::Text, 7, false, 0, 9, "EPITYPE_NAME", "Expense Type", {45, 1305, 1260, 270}, {1335, 1305, 1530, 270}, P::Arrow, {2880, 1320, 240, 240}},
    {K::Text, 8, false, 0, 12, "F_EPIESTABLISH", "Establishment", {3150, 1305, 1590, 270}, {4785, 1305, 1875, 270}, P::None, {}},
    {K::Text, 9, false, 0, 13, "PAYMTHD_DESCRIPT", "Paidment Type", {3150, 1710, 1590, 270}, {4785, 1710, 1650, 270}, P::Arrow, {6435, 1725, 240, 240}},
    {K::Text, 10, false, 0, 17, "M_CONTACT_SURNAME", "Contact", {6735, 1710, 1305, 270}, {8070, 1710, 570, 270}, P::Ellipsis, {9555, 1725, 240, 240}},
    {K::Text, 11, false, 0, 18, "M_CONTACT_GIVENNAME", nullptr, {}, {8640, 1710, 885, 270}, P::None, {}},
    {K::Check, 0, true, 0, 20, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
const KindRow kCostingRows[] = {
    {K::Text, 0, false, 0, 7, "F_PRDNAME", "Product", {45, 450, 1185, 270}, {1260, 450, 4230, 270}, P::None, {}},
    {K::Text, 1, false, 0, 8, "F_PRDSPEC", "Model", {45, 855, 1185, 270}, {1260, 855, 1365, 270}, P::None, {}},
    {K::Text, 2, false, 0, 9, "F_PRDNO", "Part Number", {2700, 855, 1215, 270}, {4005, 855, 1470, 270}, P::None, {}},
    {K::Text, 3, false, 0, 13, "PRDLINE_DESCRIPT", "Product Line", {2700, 1620, 1215, 270}, {4005, 1620, 1200, 270}, P::Arrow, {5220, 1635, 240, 240}},
    {K::Text, 4, false, 0, 11, "PRDTMPLT_NAME", "Type", {2700, 1260, 1215, 270}, {4005, 1245, 1215, 270}, P::Arrow, {5220, 1260, 240, 240}},
    {K::Text, 5, false, 0, 12, "PRDTMPLT_UNIT", "Unit", {45, 1560, 1185, 270}, {1260, 1575, 1365, 270}, P::None, {}},
    {K::Text, 6, false, 2, 14, "F_DESCRIPT", "Description", {5535, 450, 1050, 270}, {6615, 450, 3105, 1485}, P::None, {}},
    {K::Text, 7, false, 0, 10, "F_PRDCOST", "Costing", {45, 1215, 1185, 270}, {1260, 1215, 1140, 270}, P::Ellipsis, {2400, 1230, 240, 240}},
    {K::Check, 0, true, 0, 16, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// Updator has its top at 5715 and Update Time at 5670. Sorted by top alone the right-hand field
// would come first; as they share a row, the left edge decides and Updator gets 19, Update Time
// 20. The closing Button row makes a button without a field or title; it is the third button,
// after those of CURR_CODE and M_ADDR_DETAIL, and gets index 2.
const KindRow kCompanyAccountRows[] = {
    {K::Text, 0, false, 0, 6, "F_ACCSNAME", "Account Name:", {285, 690, 1830, 240}, {2295, 675, 2385, 285}, P::None, {}},
    {K::Text, 1, false, 0, 7, "F_ACCNAME", "Account Short Name:", {4725, 690, 2130, 240}, {6930, 675, 2385, 285}, P::None, {}},
    {K::Text, 2, false, 2, 8, "F_ACCDESCRIPT", "Account Description:", {285, 1065, 1830, 330}, {2295, 1095, 7020, 645}, P::None, {}},
    {K::Text, 3, false, 0, 9, "F_TAXNO", "Tax No:", {285, 2280, 1830, 210}, {2295, 2295, 2385, 285}, P::None, {}},
    {K::Text, 4, false, 0, 10, "F_BANKNAME", "Bank Name:", {285, 2700, 1830, 240}, {2295, 2700, 2385, 285}, P::None, {}},
    {K::Text, 5, false, 0, 11, "F_BANKNO", "Bank Account", {5130, 2760, 1725, 240}, {6930, 2700, 2385, 285}, P::None, {}},
    {K::Text, 6, false, 0, 12, "CURR_CODE", "Account Currency:", {285, 3090, 1830, 240}, {2295, 3105, 2385, 285}, P::Arrow, {4680, 3120, 240, 240}},
    {K::Text, 7, false, 0, 13, "F_ACCTEL", "Main Phone Number:", {285, 3540, 1830, 240}, {2295, 3510, 2385, 285}, P::None, {}},
    {K::Text, 8, false, 0, 15, "F_ACCFAX", "Main Fax Number:", {5130, 3570, 1725, 240}, {6930, 3555, 2385, 285}, P::None, {}},
    {K::Text, 9, false, 0, 14, "M_ADDR_DETAIL", "Account Address", {270, 3960, 1830, 240}, {2295, 3975, 6795, 285}, P::Ellipsis, {9090, 3975, 240, 240}},
    {K::Text, 10, false, 0, 16, "F_ACCURL", "URL:", {285, 4365, 1830, 240}, {2295, 4395, 7020, 285}, P::None, {}},
    {K::Text, 11, false, 0, 17, "CREATOR_LOGINNAME", "Creator:", {285, 5280, 1830, 240}, {2295, 5265, 2385, 285}, P::None, {}},
    {K::Text, 12, false, 0, 18, "F_CREATTIME", "Create Time:", {5130, 5280, 1725, 240}, {6930, 5265, 2385, 285}, P::None, {}},
    {K::Text, 13, false, 0, 19, "MRMPSN_LOGINNAME", "Updator:", {285, 5730, 1830, 240}, {2295, 5715, 2385, 285}, P::None, {}},
    {K::Text, 14, false, 0, 20, "F_MRMTIME", "Update Time:", {5130, 5730, 1725, 240}, {6930, 5670, 2385, 285}, P::None, {}},
    {K::Text, 15, false, 0, 21, "F_MDFCOUNT", "Updates", {285, 6150, 1830, 240}, {2295, 6165, 2385, 285}, P::None, {}},
    {K::Check, 0, true, 0, 44, "FORE_SIGNAL", nullptr, {}, {9135, 135, 195, 195}, P::None, {}},
    {K::Button, 0, false, 0, -1, "F_UDUTY", nullptr, {}, {}, P::Arrow, {10440, 465, 240, 235}},
};
// A shorter choice of the CompanyAccount columns. CURR_CODE has no button here, so the address
// button has index 0 and the lone F_UDUTY button index 1. On the lowest line URL starts at 1665
// and Currency at 1710; being one row, they are walked from the left, Currency 14 and URL 15.
const KindRow kShortCompanyAccountRows[] = {
    {K::Text, 0, false, 0, 6, "F_ACCSNAME", "Name:", {45, 495, 1065, 285}, {1125, 495, 2385, 285}, P::None, {}},
    {K::Text, 1, false, 2, 7, "F_ACCDESCRIPT", "Description:", {45, 900, 1065, 330}, {1125, 900, 2385, 1095}, P::None, {}},
    {K::Text, 2, false, 0, 8, "F_TAXNO", "Tax No:", {3645, 525, 1365, 285}, {5085, 525, 1530, 285}, P::None, {}},
    {K::Text, 3, false, 0, 9, "F_BANKNAME", "Bank Name:", {3645, 900, 1365, 240}, {5085, 900, 1530, 285}, P::None, {}},
    {K::Text, 4, false, 0, 10, "F_BANKNO", "Bank Account", {3645, 1350, 1365, 240}, {5085, 1305, 1530, 285}, P::None, {}},
    {K::Text, 5, false, 0, 11, "CURR_CODE", "Currency:", {3645, 1755, 1365, 240}, {5085, 1710, 1530, 285}, P::None, {}},
    {K::Text, 6, false, 0, 12, "F_ACCTEL", "Main Phone Number:", {6705, 495, 1335, 240}, {8145, 495, 1800, 285}, P::None, {}},
    {K::Text, 7, false, 0, 14, "F_ACCFAX", "Fax Number:", {6705, 900, 1335, 240}, {8145, 900, 1800, 285}, P::None, {}},
    {K::Text, 8, false, 0, 13, "M_ADDR_DETAIL", "Address", {6705, 1305, 1335, 240}, {8145, 1305, 1500, 285}, P::Ellipsis, {9675, 1350, 240, 240}},
    {K::Text, 9, false, 0, 15, "F_ACCURL", "URL:", {6705, 1710, 1335, 240}, {8145, 1665, 1800, 285}, P::None, {}},
    {K::Check, 0, true, 0, 32, "FORE_SIGNAL", nullptr, {}, {9135, 135, 195, 195}, P::None, {}},
    {K::Button, 0, false, 0, -1, "F_UDUTY", nullptr, {}, {}, P::Arrow, {10440, 465, 240, 235}},
};
// Rate is the last text row, with index 10, but sits between Currency and Audit Status on the
// lowest line, so the walk gives it 16 between their 15 and 17. The boxes 675 high count by their
// tops like any other.
const KindRow kPriceListRows[] = {
    {K::Text, 0, false, 0, 7, "F_PLNAME", "Price Plan", {0, 450, 1620, 270}, {1665, 450, 2160, 270}, P::None, {}},
    {K::Text, 1, false, 0, 10, "CURR_CODE", "Currency", {0, 1665, 1620, 270}, {1665, 1665, 705, 270}, P::Arrow, {2385, 1680, 240, 240}},
    {K::Text, 2, false, 0, 8, "CMPTSTTG_NAME", "Competition Strategy", {0, 870, 1620, 270}, {1665, 870, 1905, 270}, P::Arrow, {3570, 885, 240, 240}},
    {K::Text, 3, false, 0, 9, "MAIN_PRICE_GOAL", "Priceing Goal", {0, 1260, 1620, 270}, {1665, 1260, 1905, 270}, P::Ellipsis, {3570, 1275, 240, 240}},
    {K::Text, 4, false, 0, 12, "F_EDATE", "Efficient Date", {3810, 450, 1230, 270}, {5085, 450, 1305, 270}, P::Arrow, {6390, 465, 240, 240}},
    {K::Text, 5, false, 0, 13, "F_TDATE", "Disabled Date", {3810, 870, 1230, 270}, {5085, 870, 1305, 270}, P::Arrow, {6390, 885, 240, 240}},
    {K::Text, 6, false, 1, 14, "F_DESCRIPT", "Description", {3810, 1260, 1230, 675}, {5085, 1260, 1305, 675}, P::Ellipsis, {6390, 1275, 240, 645}},
    {K::Text, 7, false, 0, 15, "MAIN_MARKET_ORIENTATION", "Market Orientation", {6660, 450, 1455, 270}, {8145, 450, 1305, 270}, P::Ellipsis, {9450, 465, 240, 240}},
    {K::Text, 8, false, 1, 16, "F_TARGETMARKET", "Target Market", {6660, 870, 1455, 675}, {8145, 870, 1305, 675}, P::Ellipsis, {9450, 900, 240, 645}},
    {K::Text, 9, false, 0, 17, "AUDIT_STATUS", "Audit Status", {6660, 1665, 1455, 270}, {8145, 1665, 1305, 270}, P::Ellipsis, {9450, 1680, 240, 240}},
    {K::Text, 10, false, 0, 11, "F_PLCURREXRT", "Rate", {2655, 1665, 540, 270}, {3240, 1665, 570, 270}, P::None, {}},
    {K::Check, 0, true, 0, 19, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// Two check boxes: the hidden FORE_SIGNAL keeps index 0, and the shown F_ISCOMPETITOR has index 1.
// Ten shown fields fill 7 to 16, past the designed trap at 14, so the trap moves to 17; the user
// commands at 27 are far enough behind to stay.
const KindRow kProductRows[] = {
    {K::Text, 0, false, 0, 7, "F_PRDNAME", "Product", {45, 450, 1095, 270}, {1260, 450, 4230, 270}, P::None, {}},
    {K::Text, 1, false, 0, 8, "F_PRDSPEC", "Model", {45, 855, 1095, 270}, {1260, 855, 1365, 270}, P::None, {}},
    {K::Text, 2, false, 0, 9, "F_PRDNO", "Part Number", {2700, 855, 1215, 270}, {4005, 855, 1470, 270}, P::None, {}},
    {K::Text, 3, false, 0, 12, "PRDLINE_DESCRIPT", "Product Line", {45, 1620, 1095, 270}, {1260, 1620, 3945, 270}, P::Arrow, {5220, 1635, 240, 240}},
    {K::Text, 4, false, 0, 10, "PRDTMPLT_NAME", "Type", {45, 1260, 1095, 270}, {1260, 1245, 1575, 270}, P::Arrow, {2835, 1260, 240, 240}},
    {K::Text, 5, false, 0, 11, "PRDTMPLT_UNIT", "Unit", {3150, 1245, 1320, 270}, {4500, 1260, 960, 270}, P::Arrow, {5460, 1275, 240, 240}},
    {K::Text, 6, false, 2, 13, "F_DESCRIPT", "Description", {5535, 450, 1050, 270}, {6615, 450, 3105, 675}, P::None, {}},
    {K::Text, 7, false, 0, 16, "ACC_SNAME", "Company", {5535, 1260, 1050, 270}, {6615, 1260, 2805, 270}, P::Arrow, {9420, 1275, 240, 240}},
    {K::Check, 1, false, 0, 17, "F_ISCOMPETITOR", "Competitor's", {5535, 1620, 1500, 270}, {7065, 1620, 195, 195}, P::None, {}},
    {K::Text, 8, false, 0, 18, "F_PRDCOST", "Cost", {7380, 1620, 855, 270}, {8280, 1620, 1140, 270}, P::None, {}},
    {K::Check, 0, true, 0, 15, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// The two contact fields share one title and one button, both from the CONTACT_SURNAME row,
// although the button stands right of the second box. Sixteen fields end at 22, with the trap at
// 23.
const KindRow kQuoteRows[] = {
    {K::Text, 0, false, 0, 7, "F_QTLNO", "Quote #", {45, 450, 855, 270}, {930, 450, 1395, 270}, P::None, {}},
    {K::Text, 1, false, 0, 8, "F_REVISION", "Ver", {2385, 450, 675, 270}, {3090, 450, 465, 270}, P::None, {}},
    {K::Text, 2, false, 0, 9, "F_QTLNAME", "Quote", {45, 810, 855, 270}, {930, 810, 2610, 270}, P::None, {}},
    {K::Text, 3, false, 0, 10, "QTLTYPE_DESCRIPT", "Type", {45, 1170, 855, 270}, {930, 1170, 750, 270}, P::Arrow, {1710, 1185, 240, 240}},
    {K::Text, 4, false, 0, 11, "QTLSTATUS_DESCRIPT", "Status", {1980, 1170, 585, 270}, {2610, 1170, 675, 270}, P::Arrow, {3285, 1185, 240, 240}},
    {K::Text, 5, false, 1, 14, "F_DESCRIPT", "Description", {3585, 465, 1005, 270}, {4635, 450, 1695, 270}, P::Ellipsis, {6345, 465, 240, 240}},
    {K::Text, 6, false, 0, 15, "ACC_SNAME", "Account", {3585, 795, 1005, 270}, {4635, 810, 1695, 270}, P::Arrow, {6345, 825, 240, 240}},
    {K::Text, 7, false, 0, 16, "OPP_NAME", "Opportunity", {3585, 1170, 1005, 270}, {4635, 1170, 1695, 270}, P::Arrow, {6345, 1185, 240, 240}},
    {K::Text, 8, false, 0, 17, "CONTACT_SURNAME", "Contact", {3585, 1530, 1005, 270}, {4635, 1530, 660, 270}, P::Arrow, {6345, 1560, 240, 240}},
    {K::Text, 9, false, 0, 18, "CONTACT_GIVENNAME", nullptr, {}, {5265, 1530, 1065, 270}, P::None, {}},
    {K::Text, 10, false, 0, 12, "F_QTLTIME", "Qt. Date", {45, 1530, 855, 270}, {930, 1530, 1020, 270}, P::None, {}},
    {K::Text, 11, false, 0, 13, "F_QTLVALIDITY", "Validity", {1980, 1530, 585, 270}, {2610, 1530, 885, 270}, P::None, {}},
    {K::Text, 12, false, 0, 21, "AUDIT_STATUS", "Audit Status", {6660, 1170, 1275, 270}, {7980, 1170, 1560, 270}, P::None, {}},
    {K::Text, 13, false, 0, 22, "PRIM_LOGINNAME", "Sales Team", {6660, 1530, 1275, 270}, {7980, 1530, 1560, 270}, P::None, {}},
    {K::Text, 14, false, 0, 20, "PL_NAME", "Price List", {6660, 450, 1275, 270}, {7980, 450, 1560, 270}, P::Arrow, {9540, 465, 240, 240}},
    {K::Text, 15, false, 0, 19, "TFILE__NAME", "Template", {6660, 810, 1275, 270}, {7980, 810, 1560, 270}, P::Arrow, {9540, 825, 240, 240}},
    {K::Check, 0, true, 0, 24, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// The discount line holds two fields: F_TTRDISCOUNT at 7590, without a title, and TOTAL_DISCOUNT
// at 8550, whose row gives the line its title. The walk arrives at the designed order here: 7 for
// the reason, 8 for the item total, then 9, 10 and 11.
const KindRow kTotalsRows[] = {
    {K::Text, 0, false, 2, 7, "F_DSCNTRSN", "Discount Reason", {90, 450, 1575, 855}, {1710, 450, 4050, 855}, P::None, {}},
    {K::Text, 1, false, 0, 8, "F_TTPRICE", "Item Total", {6180, 450, 1215, 270}, {7590, 450, 1965, 270}, P::Ellipsis, {9555, 465, 240, 240}},
    {K::Text, 2, false, 0, 10, "TOTAL_DISCOUNT", "Total Discount", {6180, 765, 1215, 270}, {8550, 765, 1005, 270}, P::Ellipsis, {9555, 780, 240, 240}},
    {K::Text, 3, false, 0, 11, "F_TTVALUE", "Total", {6180, 1080, 1215, 270}, {7590, 1080, 1965, 270}, P::Ellipsis, {9555, 1095, 240, 240}},
    {K::Text, 4, false, 0, 9, "F_TTRDISCOUNT", nullptr, {}, {7590, 765, 690, 270}, P::Arrow, {8280, 765, 240, 270}},
    {K::Check, 0, true, 0, 13, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// Ver stands far down the table with index 10 but is second on the first line and gets 8. Status
// is designed last, at 20; it is the leftmost field of the lowest line, so it gets 17 and Sales
// Team, at the right end, gets 20. Description is a one-line box (style 0), unlike the one in the
// Quote table.
const KindRow kProposalRows[] = {
    {K::Text, 0, false, 0, 7, "F_PPSNO", "Proposal #", {45, 450, 855, 270}, {930, 450, 1395, 270}, P::None, {}},
    {K::Text, 1, false, 0, 9, "F_PPSNAME", "Proposal", {45, 810, 855, 270}, {930, 810, 2610, 270}, P::None, {}},
    {K::Text, 2, false, 0, 10, "PPSTYPE_DESCRIPT", "Type", {45, 1170, 855, 270}, {930, 1170, 2355, 270}, P::Arrow, {3285, 1185, 240, 240}},
    {K::Text, 3, false, 0, 17, "F_PPSDLVDATE", "Dlv. Date", {6660, 810, 1275, 270}, {7980, 810, 1560, 270}, P::Arrow, {9540, 825, 240, 240}},
    {K::Text, 4, false, 0, 20, "PPSSTATUS_DESCRIPT", "Status", {45, 1530, 855, 270}, {930, 1530, 2355, 270}, P::Arrow, {3285, 1545, 240, 240}},
    {K::Text, 5, false, 0, 11, "F_DESCRIPT", "Description", {3585, 465, 1005, 270}, {4635, 450, 1695, 270}, P::Ellipsis, {6345, 465, 240, 240}},
    {K::Text, 6, false, 0, 12, "ACC_SNAME", "Account", {3585, 795, 1005, 270}, {4635, 810, 1695, 270}, P::Arrow, {6345, 825, 240, 240}},
    {K::Text, 7, false, 0, 13, "OPP_NAME", "Opportunity", {3585, 1170, 1005, 270}, {4635, 1170, 1695, 270}, P::Arrow, {6345, 1185, 240, 240}},
    {K::Text, 8, false, 0, 14, "CONTACT_SURNAME", "Contact", {3585, 1530, 1005, 270}, {4635, 1530, 660, 270}, P::Arrow, {6345, 1575, 240, 240}},
    {K::Text, 9, false, 0, 15, "CONTACT_GIVENNAME", nullptr, {}, {5265, 1530, 1065, 270}, P::None, {}},
    {K::Text, 10, false, 0, 8, "F_REVISION", "Ver", {2385, 450, 675, 270}, {3090, 450, 465, 270}, P::None, {}},
    {K::Text, 11, false, 0, 16, "NODE_NAME", "Template", {6660, 450, 1275, 270}, {7980, 450, 1560, 270}, P::Arrow, {9540, 465, 240, 240}},
    {K::Text, 12, false, 0, 18, "AUDIT_STATUS", "Audit Status", {6660, 1170, 1275, 270}, {7980, 1170, 1560, 270}, P::None, {}},
    {K::Text, 13, false, 0, 19, "PRIM_LOGINNAME", "Sales Team", {6660, 1530, 1275, 270}, {7980, 1530, 1560, 270}, P::None, {}},
    {K::Check, 0, true, 0, 22, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// The lowest line has five fields, Sig. Date 16, Status 17, the two contact names 18 and 19 and
// Sales Team 20, so the trap at 21 follows directly.
const KindRow kContractRows[] = {
    {K::Text, 0, false, 0, 7, "F_SCNO", "Contract #", {45, 450, 855, 270}, {930, 450, 2610, 270}, P::None, {}},
    {K::Text, 1, false, 0, 8, "F_SCNAME", "Contract", {45, 810, 855, 270}, {930, 810, 2610, 270}, P::None, {}},
    {K::Text, 2, false, 0, 9, "SCTYPE_DESCRIPT", "Type", {45, 1170, 855, 270}, {930, 1170, 2355, 270}, P::Arrow, {3285, 1185, 240, 240}},
    {K::Text, 3, false, 0, 10, "F_SCSDATE", "Sig. Date", {45, 1530, 855, 270}, {930, 1530, 990, 270}, P::None, {}},
    {K::Text, 4, false, 0, 11, "SCSTATUS_DESCRIPT", "Status", {1980, 1530, 585, 270}, {2610, 1530, 675, 270}, P::Arrow, {3285, 1545, 240, 240}},
    {K::Text, 5, false, 0, 12, "F_DESCRIPT", "Description", {3585, 465, 1005, 270}, {4635, 450, 1695, 270}, P::Ellipsis, {6345, 465, 240, 240}},
    {K::Text, 6, false, 0, 13, "ACC_SNAME", "Account", {3585, 795, 1005, 270}, {4635, 810, 1695, 270}, P::Arrow, {6345, 825, 240, 240}},
    {K::Text, 7, false, 0, 14, "OPP_NAME", "Opportunity", {3585, 1170, 1005, 270}, {4635, 1170, 1695, 270}, P::Arrow, {6345, 1185, 240, 240}},
    {K::Text, 8, false, 0, 15, "CONTACT_SURNAME", "Contact", {3585, 1530, 1005, 270}, {4635, 1530, 660, 270}, P::Arrow, {6345, 1575, 240, 240}},
    {K::Text, 9, false, 0, 16, "CONTACT_GIVENNAME", nullptr, {}, {5265, 1530, 1065, 270}, P::None, {}},
    {K::Text, 10, false, 0, 17, "PL_NAME", "Price List", {6660, 450, 1275, 270}, {7980, 450, 1560, 270}, P::Arrow, {9540, 465, 240, 240}},
    {K::Text, 11, false, 0, 18, "NODE_NAME", "Template", {6660, 810, 1275, 270}, {7980, 810, 1560, 270}, P::Arrow, {9540, 825, 240, 240}},
    {K::Text, 12, false, 0, 19, "AUDIT_STATUS", "Audit Status", {6660, 1170, 1275, 270}, {7980, 1170, 1560, 270}, P::None, {}},
    {K::Text, 13, false, 0, 20, "PRIM_LOGINNAME", "Sales Team", {6660, 1530, 1275, 270}, {7980, 1530, 1560, 270}, P::None, {}},
    {K::Check, 0, true, 0, 22, "FORE_SIGNAL", nullptr, {}, {9000, 120, 195, 195}, P::None, {}},
};
// A proposal or contract template: its name, description, whether documents are offered it, and
// who made it when (read only).
constexpr std::array<KindRow, 5> templateRows(const char* name)
{
    // The pointer name is stored in the row, not the text behind it, so it must point to something
    // that lasts, as the string literals below do. Five shown fields take 7 to 11 from line to
    // line: the name 7, Creator 8, Description 9, Created 10 and Active 11. The array length is
    // part of the return type and changes with the number of rows.
    return {{
        {K::Text, 0, false, 0, 7, name, "Template", {45, 450, 1005, 270}, {1080, 450, 3000, 270}, P::None, {}},
        {K::Text, 1, false, 1, 8, "F_DESCRIPT", "Description", {45, 810, 1005, 270}, {1080, 810, 2760, 630}, P::Ellipsis, {3840, 825, 240, 240}},
        {K::Text, 2, false, 0, 10, "CREATOR_LOGINNAME", "Creator", {4500, 450, 1005, 270}, {5535, 450, 1800, 270}, P::None, {}},
        {K::Text, 3, false, 0, 11, "F_CREATTIME", "Created", {4500, 810, 1005, 270}, {5535, 810, 1800, 270}, P::None, {}},
        {K::Check, 0, false, 0, 9, "F_ISACTIVATED", "Active", {45, 1530, 1005, 270}, {1080, 1530, 195, 195}, P::None, {}},
    }};
}
// The two template kinds differ in the column of the name alone. The arrays are kept at file level
// because the catalogue's spans point into them.
const auto kProposalTemplateRows = templateRows("F_PPSTNAME");
const auto kContractTemplateRows = templateRows("F_SCTNAME");

// Tab places of the controls around the fields. The catalogue fills this by position, so the order
// of the members matters: Account's {0, 2, 3, 4, 5, 6, 22, 45} means undo at 6 and picTableDown at
// 22. In the present entries undo is directly followed by the first field's place.
struct FrameTabs {
    int picTableStart, picTableUp, newRecord, copyRecord, deleteRecord, undo, picTableDown, userCommand;
};

// One catalogue line, filled by position like the rows. fromEntry copies it into a SheetLayout, so
// changing a layout later does not touch the tables.
struct KindEntry {
    // The kind's key: forKind looks it up, the sheet identifiers are built from it, and fromEntry
    // compares it to choose a kind's special behaviours. Renaming it here without the comparisons
    // in fromEntry and isAccessKeyTitle would silently drop those behaviours.
    const char* name;
    const char* caption;
    // Width and height in twips, like the rectangles of the rows.
    QSize area;
    QRect captionLabel;
    double captionFontSize;
    bool captionFontBold;
    FrameTabs tabs;
    // A view of one of the tables above, not a copy. It takes the length from the array, so a new
    // row needs no count changed here.
    std::span<const KindRow> rows;
};

// The order here is the order of kindNames and, through it, of the sheet identifiers. Names must
// be unique, as forKind stops at the first match. A kind added here is at once accepted by
// createSheet, which asks kindNames before it builds a RecordSheet.
const KindEntry kKinds[] = {
    {"Account", "Account", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 22, 45}, kAccountRows},
    {"UserInfo", "User", {9975, 2070}, {0, 0, 1515, 315}, 12.0, true, {0, 2, 5, 6, 7, 8, 26, 29}, kUserInfoRows},
    {"Opportunity", "Opportunity", {9915, 2460}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 24, 49}, kOpportunityRows},
    {"Competitor", "Competitor", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 21, 41}, kCompetitorRows},
    {"Contact", "Contact", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 28, 55}, kContactRows},
    {"Activity", "Activity", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 36, 45}, kActivityRows},
    {"Expense", "Expense", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 18, 29}, kExpenseRows},
    {"ExpenseItem", "ExpenseItem", {9915, 2115}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 19, 31}, kExpenseItemRows},
    {"Costing", "Costing", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 15, 27}, kCostingRows},
    {"CompanyAccount", "Company Account", {10125, 7080}, {15, 0, 2415, 390}, 12.0, false, {0, 1, 2, 3, 4, 5, 23, 25}, kCompanyAccountRows},
    {"ShortCompanyAccount", "Short Company Account", {10125, 2070}, {15, 0, 2415, 390}, 12.0, false, {0, 1, 2, 3, 4, 5, 17, 19}, kShortCompanyAccountRows},
    {"PriceList", "Price Plan", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 18, 36}, kPriceListRows},
    {"Product", "Product", {9915, 2070}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 14, 27}, kProductRows},
    {"Quote", "Quote", {9915, 1935}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 23, 35}, kQuoteRows},
    {"Totals", "Totals", {9915, 1440}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 12, 20}, kTotalsRows},
    {"Proposal", "Proposal", {9915, 1935}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 21, 32}, kProposalRows},
    {"Contract", "Contract", {9915, 1935}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 21, 32}, kContractRows},
    {"ProposalTemplate", "Proposal Template", {9915, 1935}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 12, 20}, kProposalTemplateRows},
    {"ContractTemplate", "Contract Template", {9915, 1935}, {0, 75, 1515, 315}, 9.75, false, {0, 2, 3, 4, 5, 6, 12, 20}, kContractTemplateRows},
};

// Titles in which "&" marks an access key.
bool isAccessKeyTitle(const QString& kind, const QString& tag)
{
    // Built once, on the first call, and shared by later ones. The tags are compared whole and
    // with case.
    static const QStringList userInfo = {QStringLiteral("F_ULOGINNAME")};
    // Four titled columns of the kind are left out: F_ACCSNAME, F_ACCDESCRIPT, F_TAXNO and
    // F_BANKNAME. A column added to the table has to be added here too if its title may carry an
    // access key.
    static const QStringList company = {
        QStringLiteral("F_ACCNAME"), QStringLiteral("F_BANKNO"), QStringLiteral("CURR_CODE"), QStringLiteral("F_ACCTEL"),
        QStringLiteral("F_ACCFAX"), QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("F_ACCURL"),
        QStringLiteral("CREATOR_LOGINNAME"), QStringLiteral("F_CREATTIME"), QStringLiteral("MRMPSN_LOGINNAME"),
        QStringLiteral("F_MRMTIME"), QStringLiteral("F_MDFCOUNT")};
    // The same four columns are left out here, so F_BANKNO and the columns after it in the table
    // are marked.
    static const QStringList shortCompany = {QStringLiteral("F_BANKNO"), QStringLiteral("CURR_CODE"),
                                             QStringLiteral("F_ACCTEL"), QStringLiteral("F_ACCFAX"),
                                             QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("F_ACCURL")};
    // The kind is asked first because the same tag can be marked in one kind and not in another:
    // F_ACCTEL is marked in CompanyAccount but not in Account.
    if (kind == QLatin1String("UserInfo"))
        return userInfo.contains(tag);
    if (kind == QLatin1String("CompanyAccount"))
        return company.contains(tag);
    if (kind == QLatin1String("ShortCompanyAccount"))
        return shortCompany.contains(tag);
    // In the other kinds an "&" in a title is not marked as an access key.
    return false;
}

// Tab walks the shown fields in reading order: row by row from the top (fields whose tops lie
// within a third of a line of each other share a row), each row from the left. The fields take the
// tab places the design gave them, in that order; the trap below and the user commands follow them.
void inReadingOrder(SheetLayout& layout)
{
    // Measured from the top of the row's first field, not from the previous field, so small steps
    // cannot add up: tops of 0, 100 and 200 make two rows, since 200 is more than 130 below 0.
    constexpr int kSameRow = 130; // twips
    // Pointers into layout.Controls, so that the new places are written to the controls
    // themselves. They hold as long as nothing is added to that list, which this function does not
    // do.
    QList<SheetFieldControl*> fields;
    // Starts at the largest int so that the first field taken always replaces it; the early return
    // below keeps it from being used when there is none.
    int first = std::numeric_limits<int>::max();
    for (SheetFieldControl& c : layout.Controls) {
        // Hidden fields keep the tab number of their row and use up no place in the walk; a
        // negative number takes a field out too. Titles and buttons are passed over by their kind.
        if ((c.Kind == K::Text || c.Kind == K::Check) && c.Visible && c.TabIndex >= 0) {
            fields.append(&c);
            first = std::min(first, c.TabIndex);
        }
    }
    if (fields.isEmpty())
        return;
    // Sorting by top has to come before the grouping, which looks at one field after another and
    // compares it with the current row alone. The stable sort leaves fields with equal tops in the
    // order of Controls.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const SheetFieldControl* a, const SheetFieldControl* b) { return a->Rect.top() < b->Rect.top(); });
    QList<QList<SheetFieldControl*>> rows;
    int rowTop = 0;
    for (SheetFieldControl* c : std::as_const(fields)) {
        // With the first top at 855, a field at 870 joins the row (15 below), and one at 1260
        // opens the next (405 below). The test for an empty list must stand first: it opens the
        // first row before rowTop has a meaning.
        if (rows.isEmpty() || c->Rect.top() - rowTop > kSameRow) {
            rows.append(QList<SheetFieldControl*>());
            rowTop = c->Rect.top();
        }
        rows.last().append(c);
    }
    // Counting starts at the smallest designed place, so the fields stay behind the frame's
    // buttons, and runs on without gaps through the rows.
    int next = first;
    for (QList<SheetFieldControl*>& row : rows) {
        // Within a row the small differences in top no longer count. The order of the rows is left
        // as it is.
        std::stable_sort(row.begin(), row.end(),
                         [](const SheetFieldControl* a, const SheetFieldControl* b) { return a->Rect.left() < b->Rect.left(); });
        for (SheetFieldControl* c : std::as_const(row))
            c->TabIndex = next++;
    }
    // next is now one past the last field. Gaps in the designed numbers, such as Competitor's jump
    // from 20 to 44, can push the fields up to the trap's place; then the trap takes next. A trap
    // already further back is left there.
    if (layout.TabPicTableDown < next)
        layout.TabPicTableDown = next;
    // Checked after the trap has its final place, because the user commands must come after it. In
    // the present catalogue they are far enough behind, so this serves entries still to come.
    if (layout.TabUserCommand <= layout.TabPicTableDown)
        layout.TabUserCommand = layout.TabPicTableDown + 1;
}

// Builds the full layout of one catalogue line: first the frame's values, then what sets single
// kinds apart, then the controls in a fixed order (titles, texts, check boxes, buttons), with the
// tab places dealt out again before the buttons are added.
SheetLayout fromEntry(const KindEntry& e)
{
    SheetLayout layout;
    layout.Name = QString::fromLatin1(e.name);
    layout.Caption = QString::fromLatin1(e.caption);
    layout.DesignArea = e.area;
    layout.CaptionLabel = e.captionLabel;
    // The same font name for each kind; size and weight come from the catalogue.
    layout.CaptionFontName = QStringLiteral("MS Sans Serif");
    layout.CaptionFontSize = e.captionFontSize;
    layout.CaptionFontBold = e.captionFontBold;
    layout.TabPicTableStart = e.tabs.picTableStart;
    layout.TabPicTableUp = e.tabs.picTableUp;
    layout.TabNewRecord = e.tabs.newRecord;
    layout.TabCopyRecord = e.tabs.copyRecord;
    layout.TabDeleteRecord = e.tabs.deleteRecord;
    layout.TabUndo = e.tabs.undo;
    layout.TabPicTableDown = e.tabs.picTableDown;
    layout.TabUserCommand = e.tabs.userCommand;

    // A reference to the layout's own name, compared below and handed to isAccessKeyTitle. Name
    // must therefore stay unchanged until the controls are made.
    const QString& kind = layout.Name;
    const bool company = kind == QLatin1String("CompanyAccount") || kind == QLatin1String("ShortCompanyAccount");
    const bool user = kind == QLatin1String("UserInfo");
    // The other kinds keep the title size a new SheetLayout starts with.
    if (company)
        layout.TitleFontSize = 9.75;
    // These three kinds have a captioned user command that Tab stops at; the others keep the
    // layout's defaults.
    if (user || company) {
        layout.UserCommandCaption = QStringLiteral("User Command");
        layout.UserCommandSize = QSize(735, 285);
        layout.UserCommandTabStop = true;
    }
    if (company) {
        // This name is not ASCII, so the file's encoding has to be kept when it is edited;
        // otherwise the font name changes.
        layout.UserCommandFontName = QStringLiteral("宋体");
        layout.UserCommandFontSize = 8.25;
    }
    // Not the same as the caption shown, which is "User" for this kind.
    if (user)
        layout.CaptionSaveDefault = QStringLiteral("UserInfo");
    // A reference, so the flags are set in the layout itself. They are worked out from the kind's
    // name, not read from the catalogue: a new kind gets CaptionPressMenu on and the other three
    // off unless it is named here.
    SheetDepartures& d = layout.Departures;
    // Off for UserInfo and Opportunity, on for the other kinds.
    d.CaptionPressMenu = !(user || kind == QLatin1String("Opportunity"));
    d.UpdateAfterOnlyInDefault = user || kind == QLatin1String("Opportunity") || kind == QLatin1String("Contact")
        || kind == QLatin1String("Activity");
    d.NewRecordEvent = kind == QLatin1String("Competitor");
    d.KeepCommandsWhileDeleting = company;

    // Titles first, then the text fields, the check boxes and the buttons: the enumeration order the
    // proportional layout keeps.
    for (const KindRow& r : e.rows) {
        // Totals, for example, has five text rows but four titles, as F_TTRDISCOUNT has none.
        if (r.title == nullptr)
            continue;
        SheetFieldControl c;
        c.Kind = K::Title;
        // The list holds nothing but titles at this point, so its size is the next title's number:
        // 0, 1, 2 and on without gaps. If this loop ran after another one, the numbers would be
        // off. The number need not match the index of the field the title belongs to.
        c.Index = int(layout.Controls.size());
        c.Tag = QString::fromLatin1(r.tag);
        c.Rect = r.titleAt;
        // Read as UTF-8, so a title in the tables may hold letters beyond ASCII; tags are read as
        // Latin-1.
        c.Caption = QString::fromUtf8(r.title);
        c.AccessKey = isAccessKeyTitle(kind, c.Tag);
        layout.Controls.append(c);
    }
    // Two passes over the same rows keep the texts ahead of the check boxes even where a table
    // mixes them: Product lists F_ISCOMPETITOR before F_PRDCOST, but its check box is added after
    // that text field. Button rows match neither pass.
    for (const K fieldKind : {K::Text, K::Check}) {
        for (const KindRow& r : e.rows) {
            if (r.kind != fieldKind)
                continue;
            SheetFieldControl c;
            c.Kind = fieldKind;
            c.Index = r.index;
            c.Tag = QString::fromLatin1(r.tag);
            c.Rect = r.fieldAt;
            c.Style = r.style;
            c.TabIndex = r.tab;
            // Set before inReadingOrder runs, which uses it to leave hidden fields out.
            c.Visible = !r.hidden;
            layout.Controls.append(c);
        }
    }
    // Has to wait until the texts and the check boxes are both in the list, since they are
    // numbered together.
    inReadingOrder(layout);
    // Buttons are numbered on their own, in table order, whatever the field's index is. In
    // Opportunity, Description has button 0, Sales Team 1 and Sales Method 2, though the Sales
    // Method field has index 15. A button put into the middle of a table therefore shifts the
    // numbers of those after it.
    int button = 0;
    for (const KindRow& r : e.rows) {
        if (r.button == P::None)
            continue;
        SheetFieldControl c;
        c.Kind = K::Button;
        c.Index = button++;
        // The tag is what ties the button to its field, since their indices differ.
        c.Tag = QString::fromLatin1(r.tag);
        c.Rect = r.buttonAt;
        c.Picture = r.button;
        layout.Controls.append(c);
    }
    return layout;
}

} // namespace

// A shorthand; the name must stay in the catalogue for it to return a filled layout.
SheetLayout SheetLayout::account() { return forKind(QStringLiteral("Account")); }

// Makes a new layout on each call, so callers may change theirs freely. The name is compared
// exactly, with case.
SheetLayout SheetLayout::forKind(const QString& kind)
{
    for (const KindEntry& e : kKinds) {
        if (kind == QLatin1String(e.name))
            return fromEntry(e);
    }
    // An unknown kind gives a default-made layout, not an error. A caller that must tell the
    // difference asks kindNames first, as createSheet does.
    return {};
}

// Builds the list anew on each call, in catalogue order.
QStringList SheetLayout::kindNames()
{
    QStringList names;
    for (const KindEntry& e : kKinds)
        names.append(QString::fromLatin1(e.name));
    return names;
}

// Walks the controls in their stored order and keeps the first appearance of each tag, so a
// field's title, box and button count once. Titles come first, so columns without a title follow
// the titled ones: in Quote, CONTACT_GIVENNAME comes after TFILE__NAME, and the hidden FORE_SIGNAL
// is last. The lone F_UDUTY button of the two company kinds adds its tag as well.
QStringList SheetLayout::boundTags() const
{
    QStringList tags;
    for (const SheetFieldControl& c : Controls) {
        if (!c.Tag.isEmpty() && !tags.contains(c.Tag))
            tags.append(c.Tag);
    }
    return tags;
}

} // namespace qv::sheets
