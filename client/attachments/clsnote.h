// ClsNote: the notes of one record (TBLNOTE), one instance for the public notes and one for the
// signed-in user's personal ones ("ClsNote.Public", "ClsNote.Personal"), both kept for the whole
// run. Host kinds 1 opportunity, 2 account, 3 contact (frames 105, 205, 305). Besides what the lists
// share (HostedRows) it fills the creator's login name of a new or copied note, asks before a
// deletion unless rows are being moved, saves one note per change in a server transaction, offers
// the pop-up editors of the note's type and text, and moves the notes dragged from the other list
// into its own (DragIn).
#pragma once

#include "hostedrows.h"

namespace qv::attachments {

class ClsNote : public HostedRows {
public:
    explicit ClsNote(bool isPublic = true);
    ~ClsNote() override;

    datasource::ClsRecordset& NoteRecordset;

    // The pop-up editors: F_NOTETYPE the list of the user's own and the shared note types, F_NOTE
    // the multi-line text.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // Moves the rows dragged from source (the other instance's list) into this list: the selected
    // rows, else the current one. 0 moved, -1 failed (reported; nothing moved).
    [[nodiscard]] qint16 DragIn(datasource::ClsRecordset& source);

    // The save of the current note by its edit status: 0 saved, 1 failed (the edit stays), 2 refused
    // by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveNoteToDB();

private:
    class Events;
    friend class Events;
    void deleteRecordBefore(bool& cancel);

    std::unique_ptr<Events> m_events;
};

} // namespace qv::attachments
