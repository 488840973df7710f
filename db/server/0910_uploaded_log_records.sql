-- SYSTBLLOGUPLOAD: the operation-log records that have been applied here by an upload from another
-- data server's log. A record is named by the id of its log (the header it follows) and its place
-- after that header; the row is written in the same transaction as the replayed calls, so that a
-- second upload of the same log applies nothing twice. F_UID and F_UPLOADTIME say who uploaded it
-- and when. Only the data server reads and writes the table.

CREATE TABLE SYSTBLLOGUPLOAD (
    F_LOGID          VARCHAR(80)  NOT NULL,
    F_ORDINAL        INT          NOT NULL,
    F_UID            INT          NOT NULL,
    F_UPLOADTIME     DATETIME     NOT NULL,
    PRIMARY KEY (F_LOGID, F_ORDINAL)
);
