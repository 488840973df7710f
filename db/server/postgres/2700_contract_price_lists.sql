-- A contract's own price list on PostgreSQL: checked before the row is written, as 2690 does for a
-- quotation's.

--@ replaces line 7: CREATE TRIGGER TR_TBLSLCNTRCT_PRICELIST_INSERT
CREATE FUNCTION qv_tr_tblslcntrct_pricelist() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.F_PLID IS NOT NULL AND (TG_OP = 'INSERT' OR NEW.F_PLID IS DISTINCT FROM OLD.F_PLID)
       AND NOT EXISTS (SELECT 1 FROM TBLPRICELIST AS P WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = NEW.F_SCCURRIDX
                       AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2) THEN
        RAISE EXCEPTION 'A contract is priced from an approved price list of its currency that is not discarded.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER TR_TBLSLCNTRCT_PRICELIST_INSERT BEFORE INSERT ON TBLSLCNTRCT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblslcntrct_pricelist();

--@ replaces line 15: CREATE TRIGGER TR_TBLSLCNTRCT_PRICELIST_UPDATE
CREATE TRIGGER TR_TBLSLCNTRCT_PRICELIST_UPDATE BEFORE UPDATE OF F_PLID ON TBLSLCNTRCT
    FOR EACH ROW EXECUTE FUNCTION qv_tr_tblslcntrct_pricelist();
