#include "deletequestion.h"

#include "admintexts.h"

#include "messageboxport.h"

namespace qv::manager {

bool confirmDeletion(const QString& title)
{
    ui::MessageBoxRequest question;
    question.title = title;
    question.text = AdminTexts::text(145);
    question.icon = ui::MessageIcon::Question;
    question.buttons = ui::MessageButtons::OkCancel;
    return ui::messageBoxPort()->show(question) == ui::MessageAnswer::Ok;
}

} // namespace qv::manager
