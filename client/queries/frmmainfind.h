// FrmMainFind, the Find dialog: what to look for (contacts, opportunities or accounts, among the
// user's own, the team's or all records) and the names to look for. OK leaves the chosen kind (1 to
// 9) and the typed texts in the navigation state for the Find command and the new screen's first
// query; Cancel leaves kind 0 and empty texts; Verify closes the dialog, hands the chosen kind and
// texts to the verify callback (a view-only list of matching records) and leaves kind 0, so that
// no screen opens. Each Find starts from a fresh dialog on "Find My Contacts".
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::shell {
struct NavigationState;
}

namespace qv::queries {

class FrmMainFind : public QDialog {
    Q_OBJECT
public:
    // Called by Verify with the navigation state holding the chosen kind and texts.
    using Verify = std::function<void(const shell::NavigationState&)>;

    FrmMainFind(shell::NavigationState& state, Verify verify, QWidget* parent = nullptr);

    // Styles, captions, the nine kinds, and the first one chosen.
    void Form_Load();

    [[nodiscard]] QListWidget* lstFind() const { return m_list; }
    [[nodiscard]] QLineEdit* txtFirstName() const { return m_surname; }
    [[nodiscard]] QLineEdit* txtLastName() const { return m_givenName; }
    [[nodiscard]] QLineEdit* txtAccount() const { return m_account; }
    [[nodiscard]] QLineEdit* txtName() const { return m_name; }
    [[nodiscard]] QPushButton* cmdFind() const { return m_find; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cancel; }
    [[nodiscard]] QPushButton* cmdVerify() const { return m_verify; }
    // Chooses the line of kind (1 to 9) as a click would.
    void chooseKind(int kind);

private:
    struct Row {
        QLabel* label;
        QLineEdit* box;
        int designTop;
    };
    void lstFindClick();
    void boxChanged(QLineEdit* box);
    [[nodiscard]] int chosenKind() const;
    void takeTexts();
    void placeRow(const Row& row, int top, bool visible);

    shell::NavigationState& m_state;
    Verify m_verifyCallback;
    QLabel* m_findWhat = nullptr;
    QListWidget* m_list = nullptr;
    Row m_surnameRow{}, m_givenNameRow{}, m_accountRow{}, m_nameRow{};
    QLineEdit* m_surname = nullptr;
    QLineEdit* m_givenName = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_verify = nullptr;
    bool m_resetting = false;
};

} // namespace qv::queries
