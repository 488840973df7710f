-- The price lists of the sales documents, whatever a client writes (a modified one included).
--
-- A quotation that names a price list names an approved one (F_AUDITSTIDX 2) of its currency that
-- is not discarded, as its lines' list is when it names none (2670). Checked when a quotation is
-- written with a list and whenever its list changes: a quotation stored before keeps working.
-- A contract's line is priced from the contract's own list as a quotation's line is from the
-- quotation's (2200, 2670): the list the contract names, or, when it names none, the approved list
-- in force of its currency; a line naming another list is refused. Its list price is that list's
-- price of its product (none when the list has none), a typed one replaced; its net price, unless
-- the line names one (a price agreed by hand, which stays), the list's quantity-discount price for
-- its quantity, else the list price, and again as its quantity or product changes while it holds it.

CREATE TRIGGER TR_TBLQTLIST_PRICELIST_INSERT BEFORE INSERT ON TBLQTLIST
WHEN NEW.F_PLID IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM TBLPRICELIST AS P WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = NEW.F_QTLCURRIDX
                  AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)
BEGIN
    SELECT RAISE(ABORT, 'A quotation is priced from an approved price list of its currency that is not discarded.');
END;

CREATE TRIGGER TR_TBLQTLIST_PRICELIST_UPDATE BEFORE UPDATE OF F_PLID ON TBLQTLIST
WHEN NEW.F_PLID IS NOT NULL AND NEW.F_PLID IS NOT OLD.F_PLID
  AND NOT EXISTS (SELECT 1 FROM TBLPRICELIST AS P WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = NEW.F_QTLCURRIDX
                  AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)
BEGIN
    SELECT RAISE(ABORT, 'A quotation is priced from an approved price list of its currency that is not discarded.');
END;

CREATE TRIGGER TR_TBLQTITEM_CONTRACTLIST_INSERT BEFORE INSERT ON TBLQTITEM
WHEN NEW.F_PLID IS NOT NULL AND EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID)
  AND NOT EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID
                  AND (S.F_PLID = NEW.F_PLID
                       OR (S.F_PLID IS NULL AND EXISTS (SELECT 1 FROM TBLPRICELIST AS P
                           WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = S.F_SCCURRIDX
                             AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2))))
BEGIN
    SELECT RAISE(ABORT, 'A line of a contract is priced from the contract''s own price list: it can not name another one.');
END;

CREATE TRIGGER TR_TBLQTITEM_CONTRACTLIST_UPDATE BEFORE UPDATE OF F_PLID, F_HOSTRECID ON TBLQTITEM
WHEN (NEW.F_PLID IS NOT OLD.F_PLID OR NEW.F_HOSTRECID IS NOT OLD.F_HOSTRECID)
  AND EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID)
  AND NOT EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID
                  AND (S.F_PLID = NEW.F_PLID
                       OR (S.F_PLID IS NULL AND (NEW.F_PLID IS NULL OR EXISTS (SELECT 1 FROM TBLPRICELIST AS P
                           WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = S.F_SCCURRIDX
                             AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)))))
BEGIN
    SELECT RAISE(ABORT, 'A line of a contract is priced from the contract''s own price list: it can not name another one.');
END;

-- A new line of a contract takes its list and its list's prices (2564's trigger then sums the lines).
CREATE TRIGGER TR_TBLQTITEM_CONTRACTPRICE_INSERT AFTER INSERT ON TBLQTITEM
WHEN EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID)
BEGIN
    UPDATE TBLQTITEM SET F_PLID = COALESCE(
        (SELECT S.F_PLID FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID),
        (SELECT P.F_PLID FROM TBLPRICELIST AS P, TBLSLCNTRCT AS S
            WHERE S.F_SCID = NEW.F_HOSTRECID AND P.F_PLCURRIDX = S.F_SCCURRIDX AND P.F_ABANDONED = 0
              AND P.F_AUDITSTIDX = 2 AND (P.F_EDATE IS NULL OR P.F_EDATE <= datetime('now', 'localtime'))
              AND (P.F_TDATE IS NULL OR P.F_TDATE >= datetime('now', 'localtime'))
            ORDER BY P.F_EDATE DESC LIMIT 1))
    WHERE rowid = NEW.rowid AND F_PLID IS NULL;
    UPDATE TBLQTITEM SET
        F_CATPRICE = (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                      WHERE PI.F_PLID = TBLQTITEM.F_PLID AND PI.F_PRDID = TBLQTITEM.F_PRDID),
        F_CATCURRIDX = COALESCE(F_CATCURRIDX, (SELECT S.F_SCCURRIDX FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID))
    WHERE rowid = NEW.rowid;
    UPDATE TBLQTITEM SET
        F_NETPRICE = COALESCE((SELECT D.F_DIUPRICE FROM TBLDCTITEM AS D
                               WHERE D.F_PLID = TBLQTITEM.F_PLID AND D.F_PRDID = TBLQTITEM.F_PRDID
                                 AND COALESCE(D.F_ZBEGINPOINT, 0) <= TBLQTITEM.F_PRDCOUNT
                                 AND (D.F_ZUPPERLIMIT IS NULL OR TBLQTITEM.F_PRDCOUNT <= D.F_ZUPPERLIMIT)
                               ORDER BY D.F_ZBEGINPOINT DESC LIMIT 1), F_CATPRICE)
    WHERE rowid = NEW.rowid AND F_NETPRICE IS NULL;
    UPDATE TBLQTITEM SET F_NETCURRIDX = F_CATCURRIDX WHERE rowid = NEW.rowid AND F_NETCURRIDX IS NULL;
END;

-- A list price written by hand on a contract's line, or a line given another product or list, takes
-- the list's price again.
CREATE TRIGGER TR_TBLQTITEM_CONTRACTLISTPRICE_UPDATE AFTER UPDATE OF F_CATPRICE, F_PLID, F_PRDID, F_HOSTRECID ON TBLQTITEM
WHEN EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID)
  AND NEW.F_CATPRICE IS NOT (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                             WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID)
BEGIN
    UPDATE TBLQTITEM SET F_CATPRICE = (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                                       WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID)
    WHERE rowid = NEW.rowid;
END;

-- A contract's line whose product or quantity changes while it holds the list's price for them takes
-- the list's price for the new ones (a quantity discount follows the quantity); a price agreed by
-- hand, or one the same change writes, stays. Its list price follows by the trigger above.
CREATE TRIGGER TR_TBLQTITEM_CONTRACTPRICE_UPDATE AFTER UPDATE OF F_PRDCOUNT, F_PRDID ON TBLQTITEM
WHEN NEW.F_PLID IS NOT NULL AND NEW.F_NETPRICE IS OLD.F_NETPRICE
  AND EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID)
  AND (OLD.F_NETPRICE IS NULL OR OLD.F_NETPRICE = COALESCE((SELECT D.F_DIUPRICE FROM TBLDCTITEM AS D
                  WHERE D.F_PLID = OLD.F_PLID AND D.F_PRDID = OLD.F_PRDID AND COALESCE(D.F_ZBEGINPOINT, 0) <= OLD.F_PRDCOUNT
                    AND (D.F_ZUPPERLIMIT IS NULL OR OLD.F_PRDCOUNT <= D.F_ZUPPERLIMIT)
                  ORDER BY D.F_ZBEGINPOINT DESC LIMIT 1),
                 (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI WHERE PI.F_PLID = OLD.F_PLID AND PI.F_PRDID = OLD.F_PRDID)))
BEGIN
    UPDATE TBLQTITEM SET
        F_NETPRICE = COALESCE(COALESCE((SELECT D.F_DIUPRICE FROM TBLDCTITEM AS D
                  WHERE D.F_PLID = NEW.F_PLID AND D.F_PRDID = NEW.F_PRDID AND COALESCE(D.F_ZBEGINPOINT, 0) <= NEW.F_PRDCOUNT
                    AND (D.F_ZUPPERLIMIT IS NULL OR NEW.F_PRDCOUNT <= D.F_ZUPPERLIMIT)
                  ORDER BY D.F_ZBEGINPOINT DESC LIMIT 1),
                 (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID)), F_NETPRICE)
    WHERE rowid = NEW.rowid;
END;
