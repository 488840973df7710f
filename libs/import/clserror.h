// clsError: the one reporter of the import library. Every message of the library goes through
// ShowError, which shows it in the information box (error number 0) or the error box (any other
// number, with a title line "Error:" and the number as users see it) through the message-box port.
// A message raised while a box of the same kind is open is not lost: it is added as a new line to
// what the next box of that kind shows, and a text equal to the open box's text is not repeated.
#pragma once

#include "errorinfo.h"

#include <QString>
#include <QStringList>

namespace qv::import {

struct ImportSession;

class ClsError {
public:
    explicit ClsError(ImportSession* session) : m_session(session) {}

    // Shows one message. Number 0 with an empty description shows nothing. Component numbers
    // (0x80040001 .. 0x8004FFFE) are shown as their offset.
    void ShowError(const QString& Title, qint32 ErrNum, const QString& ErrDescription);
    // Reports the data server's last error of the session's DataCenter ("Error:" and its
    // description); when the server has none, runtimeError is shown with its own number.
    void ShowDataErr(const QString& Title, const ErrorInfo& runtimeError = {});

    // The title line of the error box for a number: "Error:" directly followed by the number.
    [[nodiscard]] static QString errorTitleLine(qint32 ErrNum);

private:
    struct Box {
        bool open = false;
        QString text;        // what the open box shows
        QStringList pending; // messages raised while it was open
    };
    void show(Box& box, const QString& title, const QString& titleLine, const QString& text);

    ImportSession* m_session;
    Box m_infoBox;
    Box m_errorBox;
};

} // namespace qv::import
