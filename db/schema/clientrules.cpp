/*
 * Supplies the fixed name lists from which PgSchemaTool::grantReads builds the grants of the
 * client roles. Each list is a function-local static, built on the first call and returned by
 * reference, so the reference stays valid while the program runs. The grant scripts compare the
 * names with upper(relname) and upper(attname) and put them between quotes without escaping, so
 * entries must be upper case and contain no quote.
 */
#include "clientrules.h"

namespace qv::schema {

const QList<std::pair<QString, QString>> &ClientRules::secretColumns()
{
    // The order matters: grantReads takes the column of the first pair as the password and
    // withholds it under any table or view. Later pairs apply to their own table alone.
    static const QList<std::pair<QString, QString>> columns = {
        {QStringLiteral("TBLUSER"), QStringLiteral("F_ULOGINPSWD")},
        {QStringLiteral("TBLFILE"), QStringLiteral("F_FDATA")},
    };
    return columns;
}

const QStringList &ClientRules::serverOnlyTables()
{
    // The write role gets no INSERT, UPDATE or DELETE on these. A table listed here but not in
    // unreadableTables, such as SYSTBLQUERYINFO, can still be read.
    static const QStringList tables{QStringLiteral("TBLACL"),           QStringLiteral("SYSTBLCONTENT"),
                                    QStringLiteral("SYSTBLQUERYINFO"),  QStringLiteral("SYSTBLQUERYBODY"),
                                    QStringLiteral("SYSTBLQUERYSCOPE"), QStringLiteral("SYSTBLQUERYMEMBER"),
                                    QStringLiteral("SYSTBLRECTYPE"),    QStringLiteral("SYSTBLREPORTINFO"),
                                    QStringLiteral("SYSTBLSTATINFO"),   QStringLiteral("TEMPCDSTATUS"),
                                    QStringLiteral("SYSSCHEMAVERSION"), QStringLiteral("SYSTBLLOGUPLOAD"),
                                    QStringLiteral("TEMPDATAHOST"),     QStringLiteral("TEMPCDOPENING"),
                                    QStringLiteral("SYSTBLREADSCOPE"),  QStringLiteral("SYSTBLQUERYRANGE"),
                                    QStringLiteral("SYSTBLNOTICE"),     QStringLiteral("SYSTBLLOGINFAIL"),
                                    QStringLiteral("SYSTBLSTATEVERSION"),
                                    QStringLiteral("SYSTBLUSERID"),     QStringLiteral("SYSTBLSESSIONTICKET"),
                                    QStringLiteral("SYSTBLSESSIONCALL")};
    return tables;
}

const QStringList &ClientRules::unreadableTables()
{
    // Each name here is also in serverOnlyTables and must be: the write grants consult that list
    // alone, so a name missing there would be closed to reading yet open to writing.
    static const QStringList tables{QStringLiteral("SYSTBLLOGUPLOAD"), QStringLiteral("TEMPDATAHOST"),
                                    QStringLiteral("TEMPCDOPENING"), QStringLiteral("TEMPCDSTATUS"),
                                    QStringLiteral("SYSTBLNOTICE"), QStringLiteral("SYSTBLLOGINFAIL"),
                                    QStringLiteral("SYSTBLSTATEVERSION"),
                                    QStringLiteral("SYSTBLUSERID"), QStringLiteral("SYSTBLSESSIONTICKET"),
                                    QStringLiteral("SYSTBLSESSIONCALL")};
    return tables;
}

const QStringList &ClientRules::managedColumns()
{
    // These are matched by column name in whatever table has them and left out of its INSERT and
    // UPDATE column lists. Reading them is not affected.
    static const QStringList columns{
        QStringLiteral("F_CREATORID"), QStringLiteral("F_CREATTIME"),  QStringLiteral("F_MRMPSNID"),
        QStringLiteral("F_MRMTIME"),   QStringLiteral("F_MDFCOUNT"),   QStringLiteral("F_AUDITSTIDX"),
        QStringLiteral("F_ABANDONED"), QStringLiteral("F_SHARED"),     QStringLiteral("F_VALIDITYPSWD"),
        QStringLiteral("F_PSWDMUSTCHANGE")};
    return columns;
}

} // namespace qv::schema
