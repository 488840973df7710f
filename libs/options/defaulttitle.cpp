// The user's start-up title: the server names it, the local column bar gives its captions. A title
// whose captions are incomplete counts as none, so the client never selects a title it cannot name.
#include "mdlpublicfunction.h"

#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "optiontexts.h"

#include "db/connection.h"
#include "recordset.h"
#include "sqlliteral.h"

namespace qv::options::MdlPublicFunction {
namespace {

// Finds the user's primary title and the caption to show for it. readTitle asks the server for the
// title's internal name, then the local BarTitle table for its Chinese and English captions, and
// picks one by the language of the option texts. An empty Title is a normal answer meaning no
// start-up title; errors travel as a Result up to GetSvrValDefaultTitle, which shows them and
// clears both outputs.
struct Title {
    QString name;
    QString caption;
};

// A value of the first row's column: NoCurrentRecord when there is no row, as reading a field of
// an answer at its end fails.
Result<Variant> currentValue(const Recordset& rs, const QString& column, const QString& source)
{
    // Tested before the column, so an empty answer reports NoCurrentRecord even for a column name
    // it lacks.
    if (rs.recordCount() == 0)
        return ErrorInfo::make(err::NoCurrentRecord, {}, source);
    const int index = rs.fieldIndex(column);
    if (index < 0)
        return ErrorInfo::make(err::ItemNotFound, {}, source);
    return rs.value(0, index);
}

Result<Title> readTitle(db::Connection& conn, OptionDataCenter& dc, const QString& source)
{
    const Result<qint32> uid = dc.MyInfoUID();
    if (!uid.ok())
        return uid.error();
    Recordset marked;
    if (dc.OpenRecordsetByString(marked,
                                 QStringLiteral("Select a.F_HBUTTONNAME As DefaultTitleName From SYSTBLHBUTTON a,T_PHBUTTON b "
                                                "Where a.F_HBUTTONID=b.F_HBUTTONID And b.F_ISPRIMARY=1 And b.F_UID=")
                                     + sqlliteral::sqlLiteral(Variant::fromLong(uid.value()),
                                                              datasource::Enum_FieldType::F_Numeral, {}))
        < 0)
        return dc.ErrInfo();
    // No title marked as primary is no error: the empty Title leads to 0 and two empty outputs.
    if (marked.recordCount() == 0)
        return Title{};
    const Variant nameValue = marked.value(0, 0);
    if (nameValue.isMissing() || nameValue.displayText().isEmpty())
        return Title{};
    const QString name = nameValue.displayText();

    // A server title with no local row is an error, not an empty answer: currentValue finds no row
    // and gives NoCurrentRecord.
    const Result<Recordset> captions =
        conn.query(QStringLiteral("Select TitleNameChinese,TitleNameEnglish From BarTitle Where TitleName=")
                   + sqlliteral::quoteText(name));
    if (!captions.ok())
        return captions.error();
    const Result<Variant> chinese = currentValue(captions.value(), QStringLiteral("TitleNameChinese"), source);
    if (!chinese.ok())
        return chinese.error();
    const Result<Variant> english = currentValue(captions.value(), QStringLiteral("TitleNameEnglish"), source);
    if (!english.ok())
        return english.error();
    // Both captions must be there, whichever is shown: a Chinese caption beside a Null English one
    // still gives no title.
    if (chinese.value().isMissing() || english.value().isMissing())
        return Title{};
    return Title{name, (isChineseWord(optionText(0)) ? chinese : english).value().displayText()};
}

} // namespace

qint16 GetSvrValDefaultTitle(db::Connection& BaseConn, OptionDataCenter& DataCenter, QString& TitleName,
                             QString& TitleCaption)
{
    const QString source = QStringLiteral("GetSvrValDefaultTitle");
    const Result<Title> title = readTitle(BaseConn, DataCenter, source);
    if (!title.ok()) {
        TitleName.clear();
        TitleCaption.clear();
        ErrorInfo error = title.error();
        // A source set deeper down is kept; only a blank one gets this routine's name.
        if (error.source.isEmpty())
            error.source = source;
        MdlProcess::ShowErrorMessage(error);
        return -1;
    }
    TitleName = title.value().name;
    TitleCaption = title.value().caption;
    return 0;
}

} // namespace qv::options::MdlPublicFunction
