-- The notice itself, with the recipient's user id as its text.

--@ replaces line 7: CREATE TRIGGER TR_SYSTBLNOTICE_NOTIFY
CREATE FUNCTION qv_tr_systblnotice_notify() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('qv_notice', NEW.F_RECIPIENTID::text);
    RETURN NULL;
END $$;
CREATE TRIGGER TR_SYSTBLNOTICE_NOTIFY AFTER INSERT ON SYSTBLNOTICE
    FOR EACH ROW EXECUTE FUNCTION qv_tr_systblnotice_notify();
