// The message-box port of the real programs: a modal QMessageBox over the active window, with the
// buttons labelled in the user's language (the boxes' button texts belong to the platform, not to the
// programs' string tables).
#pragma once

#include "messageboxport.h"

class QMessageBox;
class QWidget;

namespace qv::ui {

class QtMessageBoxPort : public MessageBoxPort {
public:
    // Builds the box of a request without showing it (the box is owned by the caller). The answer of
    // each button is kept in its "qvAnswer" property.
    [[nodiscard]] static QMessageBox* createBox(const MessageBoxRequest& request, QWidget* parent = nullptr);
    // The answer of the button that closed a box made by createBox(); the escape answer, else the
    // default answer, when it was closed without one.
    [[nodiscard]] static MessageAnswer answerOf(const QMessageBox& box, const MessageBoxRequest& request);

protected:
    MessageAnswer present(const MessageBoxRequest& request) override;
};

} // namespace qv::ui
