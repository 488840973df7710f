-- SYSTBLNOTICE: the messages users sent to a user who had no session receiving them then, kept
-- until his next session takes them (and at most thirty days; the data server deletes older ones).
-- F_SENDERLOGIN and F_SENDERNAME are the sender's as they were when he sent it, F_SENTTIME the data
-- server's time. Only the data server reads and writes the table.

CREATE TABLE SYSTBLNOTICE (
    F_NOTICEID       INTEGER       PRIMARY KEY,
    F_RECIPIENTID    INT           NOT NULL,
    F_SENDERLOGIN    VARCHAR(64)   NOT NULL,
    F_SENDERNAME     VARCHAR(64)   NOT NULL,
    F_SENTTIME       DATETIME      NOT NULL,
    F_TEXT           VARCHAR(1000) NOT NULL
);

CREATE INDEX IX_SYSTBLNOTICE_RECIPIENT ON SYSTBLNOTICE (F_RECIPIENTID, F_NOTICEID);
