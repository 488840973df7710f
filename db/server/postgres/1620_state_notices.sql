-- The notice itself, with the new number as its text.

--@ replaces line 6: CREATE TRIGGER TR_SYSTBLSTATEVERSION_NOTIFY
CREATE FUNCTION qv_tr_systblstateversion_notify() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('qv_state', NEW.F_VERSION::text);
    RETURN NULL;
END $$;
CREATE TRIGGER TR_SYSTBLSTATEVERSION_NOTIFY AFTER UPDATE ON SYSTBLSTATEVERSION
    FOR EACH ROW EXECUTE FUNCTION qv_tr_systblstateversion_notify();
