-- The line number on PostgreSQL: put into the row before it is written (a row-level trigger sees
-- the rows an INSERT ... SELECT wrote before it, so each line of one statement gets its own).

--@ replaces line 6: CREATE TRIGGER TR_TBLQTITEM_SEQUENCE_INSERT
CREATE FUNCTION qv_tr_tblqtitem_sequence() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.F_SEQUENCENO IS NULL THEN
        NEW.F_SEQUENCENO := (SELECT COALESCE(MAX(I.F_SEQUENCENO), 0) + 1 FROM TBLQTITEM AS I
                             WHERE I.F_HOSTRECID = NEW.F_HOSTRECID);
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLQTITEM_SEQUENCE_INSERT BEFORE INSERT ON TBLQTITEM
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblqtitem_sequence();
