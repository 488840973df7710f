// The column tree is rewritten as a whole; since every row of the user is deleted first, the rows
// written so far are all there is, and they are remembered here instead of asked for again.
#include "columnstorage.h"

#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "optionrecords.h"
#include "storesql.h"

#include <QSet>
#include <QStringList>

#include <set>
#include <tuple>

namespace qv::options::MdlPublicFunction {
namespace {

using storesql::numberLiteral;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

qint16 SaveValsColumnsToSvr(OptionDataCenter& t_DataCenter, const clsMainOptionColumns& t_Columns)
{
    OptionDataCenter& dc = t_DataCenter;
    const Status done = [&]() -> Status {
        const Result<QString> userText = storesql::userLiteral(dc);
        if (!userText.ok())
            return userText.error();
        const QString& user = userText.value();
        const auto call = [&](qint32 answer) -> Status {
            if (answer < 0)
                return dc.ErrInfo();
            return {};
        };
        for (const char* table : {"T_PHBUTTON", "T_PVBUTTON"}) {
            if (const Status s = call(dc.Delete(QString::fromLatin1(table), QStringLiteral("F_UID=") + user)); !s.ok())
                return s;
        }
        const QString listFields =
            QStringLiteral("F_UID,F_VBUTTONID,F_HBUTTONID,F_PVBUTTONID,F_SEQUENCENO,F_ISVISIBLE,F_DEFAULTVISIBLE,F_ISPRIMARY");
        QSet<qint32> titles;
        std::set<std::tuple<qint32, qint32, qint32>> lists; // list, title, parent
        QString previousTitle;
        bool first = true;
        for (const auto& record : t_Columns.records()) {
            const clsMainOptionColumn& r = *record;
            if ((first || r.TitleName != previousTitle) && r.TitleID > 0 && !titles.contains(r.TitleID)) {
                titles.insert(r.TitleID);
                if (const Status s = call(dc.Insert(QStringLiteral("T_PHBUTTON"),
                                                    QStringLiteral("F_UID,F_HBUTTONID,F_SEQUENCENO,F_ISVISIBLE,F_ISPRIMARY"),
                                                    QStringList{user, numberLiteral(r.TitleID), numberLiteral(r.TitlePos),
                                                                flag(r.TitleVisible), flag(false)}
                                                        .join(QLatin1Char(','))));
                    !s.ok())
                    return s;
            }
            first = false;
            previousTitle = r.TitleName;
            QStringList values;
            if (r.ListSonName.isEmpty()) {
                if (r.ListID <= 0 || lists.count({r.ListID, r.TitleID, 0}) > 0)
                    continue;
                lists.insert({r.ListID, r.TitleID, 0});
                values = {user, numberLiteral(r.ListID), numberLiteral(r.TitleID), flag(false), numberLiteral(r.ListPos),
                          flag(r.ListVisible), flag(r.DefaultVisible), flag(false)};
            } else {
                if (r.ListSonID <= 0 || r.ListID <= 0 || lists.count({r.ListSonID, r.TitleID, r.ListID}) > 0)
                    continue;
                lists.insert({r.ListSonID, r.TitleID, r.ListID});
                values = {user, numberLiteral(r.ListSonID), numberLiteral(r.TitleID), numberLiteral(r.ListID),
                          numberLiteral(r.ListSonPos), flag(r.ListSonVisible), flag(true), flag(false)};
            }
            if (const Status s = call(dc.Insert(QStringLiteral("T_PVBUTTON"), listFields, values.join(QLatin1Char(','))));
                !s.ok())
                return s;
        }
        return {};
    }();
    if (done.ok())
        return 0;
    if (dc.InTransaction())
        (void)dc.RollbackTrans();
    MdlProcess::ShowErrorMessage(storesql::withSource(done.error(), QStringLiteral("SaveValsColumnsToSvr")));
    return -1;
}

} // namespace qv::options::MdlPublicFunction
