// Window settings of T_PMISC. The visibilities are stored as 1 and 0; an unset (-1) visibility is
// a shown bar, so it is stored as 1.
#include "mdlprocessothersetup.h"

#include "proxy/datacenter.h"
#include "recordset.h"

#include <QStringList>

namespace qv::client {

namespace {

const char* const kColumns[] = {"F_TOOLBARVISIBLE", "F_HISTORYBARVISIBLE", "F_STATUSBARVISIBLE", "F_WNDTOPLEFT_X",
                                "F_WNDTOPLEFT_Y",   "F_WNDWIDTH",          "F_WNDHEIGHT",        "F_WNDSTATUS"};

int* fieldsOf(WindowInformation& info, int i)
{
    int* fields[] = {&info.ToolbarVisible, &info.HistoryBarVisible, &info.StatusBarVisible, &info.WndTopLeftX,
                     &info.WndTopLeftY,    &info.WndWidth,          &info.WndHeight,        &info.WndStatus};
    return fields[i];
}

QString selectRow(qint32 userId)
{
    return QStringLiteral("Select * From T_PMISC Where F_UID=%1").arg(userId);
}

} // namespace

qint16 LoadWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, WindowInformation& info,
                             ErrorInfo& serverError)
{
    Recordset rs;
    if (dataCenter.OpenRecordsetByString(rs, selectRow(userId)) < 0) {
        serverError = dataCenter.ErrInfo().error();
        return -1;
    }
    if (rs.recordCount() == 0)
        return 0;
    for (int i = 0; i < 8; ++i) {
        const Variant value = rs.value(QString::fromLatin1(kColumns[i]));
        if (value.isMissing())
            continue;
        if (i < 3) {
            const Result<bool> shown = value.toBoolean();
            if (shown.ok())
                *fieldsOf(info, i) = shown.value() ? -1 : 0;
        } else {
            const Result<qint32> number = value.toLong();
            if (number.ok())
                *fieldsOf(info, i) = number.value();
        }
    }
    return 0;
}

qint16 SaveWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, const WindowInformation& state)
{
    if (!dataCenter.Logined())
        return 0;
    Recordset rs;
    if (dataCenter.OpenRecordsetByString(rs, selectRow(userId)) < 0)
        return 0;
    WindowInformation copy = state;
    QStringList values;
    for (int i = 0; i < 8; ++i) {
        const int value = *fieldsOf(copy, i);
        values << QString::number(i < 3 ? (value != 0 ? 1 : 0) : value);
    }
    if (rs.recordCount() == 0) {
        QStringList columns{QStringLiteral("F_UID")};
        for (const char* column : kColumns)
            columns << QString::fromLatin1(column);
        (void)dataCenter.Insert(QStringLiteral("T_PMISC"), columns.join(QLatin1Char(',')),
                                QString::number(userId) + QLatin1Char(',') + values.join(QLatin1Char(',')));
        return 0;
    }
    QStringList set;
    for (int i = 0; i < 8; ++i)
        set << QString::fromLatin1(kColumns[i]) + QLatin1Char('=') + values.at(i);
    (void)dataCenter.Update(QStringLiteral("T_PMISC"), set.join(QLatin1Char(',')), QString(),
                            QStringLiteral("F_UID=%1").arg(userId));
    return 0;
}

} // namespace qv::client
