-- The picture's number on PostgreSQL: put into the row before it is written (a row-level trigger sees
-- the rows an INSERT ... SELECT wrote before it, so each picture of one statement gets its own).

--@ replaces line 12: CREATE TRIGGER TR_TBLPRDPICTURE_SEQUENCE_INSERT
CREATE FUNCTION qv_tr_tblprdpicture_sequence() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.F_SEQUENCENO IS NULL THEN
        NEW.F_SEQUENCENO := (SELECT COALESCE(MAX(P.F_SEQUENCENO), 0) + 1 FROM TBLPRDPICTURE AS P
                             WHERE P.F_PRDID = NEW.F_PRDID);
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLPRDPICTURE_SEQUENCE_INSERT BEFORE INSERT ON TBLPRDPICTURE
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblprdpicture_sequence();
