-- A contract's own price list, whatever a client writes (a modified one included).
--
-- A contract that names a price list names an approved one (F_AUDITSTIDX 2) of its currency that is
-- not discarded, as a quotation does (2690). Checked when a contract is written with a list and
-- whenever its list changes: a contract stored before, its list withdrawn since, keeps working.

CREATE TRIGGER TR_TBLSLCNTRCT_PRICELIST_INSERT BEFORE INSERT ON TBLSLCNTRCT
WHEN NEW.F_PLID IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM TBLPRICELIST AS P WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = NEW.F_SCCURRIDX
                  AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)
BEGIN
    SELECT RAISE(ABORT, 'A contract is priced from an approved price list of its currency that is not discarded.');
END;

CREATE TRIGGER TR_TBLSLCNTRCT_PRICELIST_UPDATE BEFORE UPDATE OF F_PLID ON TBLSLCNTRCT
WHEN NEW.F_PLID IS NOT NULL AND NEW.F_PLID IS NOT OLD.F_PLID
  AND NOT EXISTS (SELECT 1 FROM TBLPRICELIST AS P WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = NEW.F_SCCURRIDX
                  AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)
BEGIN
    SELECT RAISE(ABORT, 'A contract is priced from an approved price list of its currency that is not discarded.');
END;
