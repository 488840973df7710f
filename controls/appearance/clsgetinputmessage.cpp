/*
 * Runs one request for a name on a form that is kept and shown again, passing it the recordset,
 * columns and look first and copying its results out afterwards.
 */
#include "clsgetinputmessage.h"

#include "messageboxport.h"

namespace qv::appearance {

ClsGetInputMessage::ClsGetInputMessage() : m_form(std::make_unique<FrmGetInputMessage>()) {}

ClsGetInputMessage::~ClsGetInputMessage() = default;

QString ClsGetInputMessage::GetInputValue(qv::Recordset* ListRstSource, const QString& ListCnnField, const QString& ListIDField)
{
    if (!ListRstSource) {
        qv::ui::messageBoxPort()->critical(QStringLiteral("GetInputValue"), QStringLiteral("0:No recordset was given for the list of names."));
        return {};
    }
    m_form->RstSource = ListRstSource;
    m_form->ListConnField = ListCnnField;
    m_form->IDField = ListIDField;
    m_form->MyFontName = FontName;
    m_form->MyFontSize = FontSize;
    m_form->MyBackColor = BackColor;
    m_form->showModal();
    // showModal blocks until the dialog has closed, so these are the results of the finished
    // dialog.
    SelectResult = m_form->SelectResult;
    InputResult = m_form->InputResult;
    IDValue = m_form->IDValue;
    return m_form->InputName();
}

} // namespace qv::appearance
