-- A change of SYSTBLSTATEVERSION is told at once to every data server listening on the channel
-- qv_state (on PostgreSQL a NOTIFY, delivered when the writing transaction commits), so they
-- reload their users and rights at their sessions' next call instead of at their next look at the
-- number. An SQLite file has one server, which reads the number itself: nobody there to tell.

CREATE TRIGGER TR_SYSTBLSTATEVERSION_NOTIFY AFTER UPDATE ON SYSTBLSTATEVERSION
BEGIN
    SELECT 1;
END;
