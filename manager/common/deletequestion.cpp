/*
 * Puts both deletion questions through one OK/Cancel request to the message box port; they differ
 * only in their text.
 */
#include "deletequestion.h"

#include "admintexts.h"

#include "messageboxport.h"

namespace qv::manager {

namespace {

bool askDeletion(const QString& title, const QString& text)
{
    ui::MessageBoxRequest question;
    question.title = title;
    question.text = text;
    question.icon = ui::MessageIcon::Question;
    question.buttons = ui::MessageButtons::OkCancel;
    // Any answer other than Ok counts as a no.
    return ui::messageBoxPort()->show(question) == ui::MessageAnswer::Ok;
}

} // namespace

bool confirmDeletion(const QString& title)
{
    return askDeletion(title, AdminTexts::text(145));
}

bool confirmUserDeletion(const QString& title, const QString& named)
{
    // An empty name would leave a gap in text 216, so the general question is asked instead.
    return askDeletion(title, named.isEmpty() ? AdminTexts::text(145) : AdminTexts::text(216).arg(named));
}

} // namespace qv::manager
