// FrmPopText: the borderless multi-line editor that opens beside a long text field and writes its
// text into the field when it closes, whoever closes it (Esc included), with the tabs taken out and
// the surrounding spaces trimmed. It is read-only when the data source would not take the text; a
// read-only text is never written. Each opening works on a new form: the unload drops it.
#pragma once

#include "popupform.h"

class QPlainTextEdit;

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::popups {

// Whether the text of field in dataSource may not be changed now (query state never is).
[[nodiscard]] bool popTextReadOnly(datasource::ClsRecordset& dataSource, const QString& field,
                                   PopupBuild build = PopupBuild::Client);
// The text the pop-up writes: tabs removed, and in the client's build the spaces at both ends.
[[nodiscard]] QString popTextToWrite(const QString& text, PopupBuild build = PopupBuild::Client);

class FrmPopText : public PopupForm {
    Q_OBJECT
public:
    explicit FrmPopText(QWidget* parent = nullptr, PopupBuild build = PopupBuild::Client);

    [[nodiscard]] QPlainTextEdit* textBox() const { return m_text; }
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    // Writes the text shown and closes, so that a save run from the pop-up saves it.
    bool commitPending() override;

protected:
    void Form_Load() override;
    [[nodiscard]] QWidget* fittedControl() const override;
    bool queryUnload(bool fromCode) override;
    void unloadForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setBackground(bool focused);
    // Writes the text shown unless the field already holds it: true when the data source refused it.
    bool writeShown();

    QPlainTextEdit* m_text = nullptr;
    bool m_readOnly = false;
};

} // namespace qv::popups
