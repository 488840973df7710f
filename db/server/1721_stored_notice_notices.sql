-- A message kept in SYSTBLNOTICE is told at once to every data server listening on the channel
-- qv_notice (on PostgreSQL a NOTIFY with the recipient's user id, delivered when the writing
-- transaction commits): a server where the recipient has a receiving session hands it on then,
-- not at his next log-in. An SQLite file has one server, which kept the message because nobody
-- there received it: nobody to tell.

CREATE TRIGGER TR_SYSTBLNOTICE_NOTIFY AFTER INSERT ON SYSTBLNOTICE
BEGIN
    SELECT 1;
END;
