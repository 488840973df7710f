// PopupList: the borderless drop-down list that the text list, the ID list and the other-text list
// share. Its lines are read from a list source (a local number list, a table or view, or a SELECT)
// at the first activation after each load, one line per row whose listed value is present; each line
// keeps the number of the source row it came from. Space, Enter, Tab or releasing a mouse button
// over a selected line writes it (what is written is the kind's; Space and Enter take the current
// line also when it is only current, as the first line is once the list has the focus), and a
// written line closes the list
// (Tab with nothing selected closes it too, and Tab then goes on from the field the list was opened
// for, as it would there); Esc closes it
// without writing; other keys only move the selection. A line the user moved to and did not confirm
// is written before a command runs from the list (commitPending), so a save never acts on the field
// as it was while the list showed another choice.
//
// A line that does not read as the field's number or date is not written: the list stays open, as
// for a value the data source refuses.
#pragma once

#include "popupconvert.h"
#include "popupform.h"

#include "recordset.h"

#include <QList>

class QListWidget;

namespace qv::datasource {
class ClsFields;
}

namespace qv::popups {

class PopupList : public PopupForm {
    Q_OBJECT
public:
    enum class Kind { Text, ID, OtherText };

    PopupList(Kind kind, PopupBuild build, QWidget* parent);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QListWidget* list() const { return m_list; }
    // The source row (from 1) of each line, in line order.
    [[nodiscard]] QList<int> lineRows() const;
    // Writes the selected line; true when it was written (the caller then closes the list). A
    // refusal gives the list the focus back. Nothing selected writes nothing and answers false.
    bool writeSelected();
    // Writes and closes when the user moved the selection away from the line preselected at
    // opening; true when nothing was pending or the line was written.
    bool commitPending() override;

    // The other-text list: the column shown (m_ViewByFieldName is the one written).
    QString m_ViewByDisplayFieldName;
    // System manager build of the text list: the lines are read from the source only while set
    // (every load sets it).
    bool ItemFromDB = true;

protected:
    void Form_Load() override;
    void buildContent() override;
    [[nodiscard]] QWidget* fittedControl() const override;
    bool queryUnload(bool fromCode) override;
    void unloadForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Whether a source value gets a line: present values do.
    [[nodiscard]] virtual bool listsValue(const Variant& value) const;
    // Writes the text line s into the field; true when it was taken.
    virtual bool writeText(const QString& s);

private:
    [[nodiscard]] datasource::ClsFields* field() const;
    [[nodiscard]] bool queryState() const;
    void fillLines();
    void preselect();
    bool writeID(const QString& s, int sourceRow);
    bool writeOtherText(int sourceRow);
    void writeAndClose();
    [[nodiscard]] QString listedColumn() const;

    Kind m_kind;
    QListWidget* m_list = nullptr;
    Recordset m_rows;
    QStringList m_otherValues; // other-text list: the written column of every source row
    int m_preselectedLine = -1; // the line selected when the list was filled
};

} // namespace qv::popups
