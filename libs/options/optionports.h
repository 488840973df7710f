// The option library's modal windows that are not message boxes, behind a port so that tests answer
// them without a modal loop: the input box that asks for a scheme's name and the options dialog.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace qv::options {

class OptionDialogPort {
public:
    virtual ~OptionDialogPort() = default;
    // The text typed; none when the user cancelled.
    [[nodiscard]] virtual std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title) = 0;
    // Shows the dialog modally until it is closed.
    virtual void showModal(QDialog& dialog) = 0;
};

// The port of this thread; the real windows unless a test installed another.
[[nodiscard]] OptionDialogPort& optionDialogPort();
// Installs the port of this thread; null goes back to the real input box.
void setOptionDialogPort(std::shared_ptr<OptionDialogPort> port);

} // namespace qv::options
