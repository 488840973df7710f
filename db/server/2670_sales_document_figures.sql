-- The figures of the sales documents are the database's, whatever a client writes (a modified one
-- included), on every write that touches them: an insert, an update, a copy or an upgrade.
--
-- A quotation's line is priced from the quotation's own price list: the one the quotation names,
-- or, when it names none, an approved list of its currency that is not discarded (a new line takes
-- the one in force, 2200). A line naming any other list is refused. Its list price (F_CATPRICE) is
-- that list's price of its product, none when the list has none: a typed one is replaced. The net
-- price agreed by hand stays.
-- A contract's item total (F_TTPRICE) is the sum of its lines and its paid amount (F_TTPAYVALUE)
-- the sum of its payments, also when a client writes either on the contract's own row; its
-- discount rate is a percentage, from 0 to 100, as a quotation's is.

CREATE TRIGGER TR_TBLQTITEM_QUOTELIST_INSERT BEFORE INSERT ON TBLQTITEM
WHEN NEW.F_PLID IS NOT NULL AND EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID)
  AND NOT EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID
                  AND (Q.F_PLID = NEW.F_PLID
                       OR (Q.F_PLID IS NULL AND EXISTS (SELECT 1 FROM TBLPRICELIST AS P
                           WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = Q.F_QTLCURRIDX
                             AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2))))
BEGIN
    SELECT RAISE(ABORT, 'A line of a quotation is priced from the quotation''s own price list: it can not name another one.');
END;

CREATE TRIGGER TR_TBLQTITEM_QUOTELIST_UPDATE BEFORE UPDATE OF F_PLID, F_HOSTRECID ON TBLQTITEM
WHEN (NEW.F_PLID IS NOT OLD.F_PLID OR NEW.F_HOSTRECID IS NOT OLD.F_HOSTRECID)
  AND EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID)
  AND NOT EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID
                  AND (Q.F_PLID = NEW.F_PLID
                       OR (Q.F_PLID IS NULL AND (NEW.F_PLID IS NULL OR EXISTS (SELECT 1 FROM TBLPRICELIST AS P
                           WHERE P.F_PLID = NEW.F_PLID AND P.F_PLCURRIDX = Q.F_QTLCURRIDX
                             AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2)))))
BEGIN
    SELECT RAISE(ABORT, 'A line of a quotation is priced from the quotation''s own price list: it can not name another one.');
END;

-- A new line takes its list and its list's price (2200's trigger, the typed list price no longer kept).
DROP TRIGGER TR_TBLQTITEM_PRICE_INSERT;

CREATE TRIGGER TR_TBLQTITEM_PRICE_INSERT AFTER INSERT ON TBLQTITEM
WHEN EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID)
BEGIN
    UPDATE TBLQTITEM SET F_PLID = COALESCE(
        (SELECT Q.F_PLID FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID),
        (SELECT P.F_PLID FROM TBLPRICELIST AS P, TBLQTLIST AS Q
            WHERE Q.F_QTLID = NEW.F_HOSTRECID AND P.F_PLCURRIDX = Q.F_QTLCURRIDX AND P.F_ABANDONED = 0
              AND P.F_AUDITSTIDX = 2 AND (P.F_EDATE IS NULL OR P.F_EDATE <= datetime('now', 'localtime'))
              AND (P.F_TDATE IS NULL OR P.F_TDATE >= datetime('now', 'localtime'))
            ORDER BY P.F_EDATE DESC LIMIT 1))
    WHERE rowid = NEW.rowid AND F_PLID IS NULL;
    UPDATE TBLQTITEM SET
        F_CATPRICE = (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                      WHERE PI.F_PLID = TBLQTITEM.F_PLID AND PI.F_PRDID = TBLQTITEM.F_PRDID),
        F_CATCURRIDX = COALESCE(F_CATCURRIDX, (SELECT Q.F_QTLCURRIDX FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID))
    WHERE rowid = NEW.rowid;
    UPDATE TBLQTITEM SET
        F_NETPRICE = COALESCE((SELECT D.F_DIUPRICE FROM TBLDCTITEM AS D
                               WHERE D.F_PLID = TBLQTITEM.F_PLID AND D.F_PRDID = TBLQTITEM.F_PRDID
                                 AND COALESCE(D.F_ZBEGINPOINT, 0) <= TBLQTITEM.F_PRDCOUNT
                                 AND (D.F_ZUPPERLIMIT IS NULL OR TBLQTITEM.F_PRDCOUNT <= D.F_ZUPPERLIMIT)
                               ORDER BY D.F_ZBEGINPOINT DESC LIMIT 1), F_CATPRICE)
    WHERE rowid = NEW.rowid AND F_NETPRICE IS NULL;
    UPDATE TBLQTITEM SET F_NETCURRIDX = F_CATCURRIDX WHERE rowid = NEW.rowid AND F_NETCURRIDX IS NULL;
    UPDATE TBLQTLIST SET F_TTPRICE = (SELECT COALESCE(SUM(COALESCE(I.F_NETPRICE, I.F_CATPRICE, 0) * I.F_PRDCOUNT), 0) FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = TBLQTLIST.F_QTLID) WHERE F_QTLID = NEW.F_HOSTRECID;
END;

-- A list price written by hand, or a line given another product or list, takes the list's price again.
CREATE TRIGGER TR_TBLQTITEM_LISTPRICE_UPDATE AFTER UPDATE OF F_CATPRICE, F_PLID, F_PRDID, F_HOSTRECID ON TBLQTITEM
WHEN EXISTS (SELECT 1 FROM TBLQTLIST AS Q WHERE Q.F_QTLID = NEW.F_HOSTRECID)
  AND NEW.F_CATPRICE IS NOT (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                             WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID)
BEGIN
    UPDATE TBLQTITEM SET F_CATPRICE = (SELECT PI.F_CATPRICE FROM TBLPRICEITEM AS PI
                                       WHERE PI.F_PLID = NEW.F_PLID AND PI.F_PRDID = NEW.F_PRDID)
    WHERE rowid = NEW.rowid;
END;

-- Contracts already written, before the rules below: the paid amount is their payments' sum (2566
-- made the amount paid before then a payment), the item total their lines' where they have lines (a
-- contract written without lines keeps the total it was given until its lines or total change).
UPDATE TBLSLCNTRCT SET F_TTPAYVALUE = (SELECT COALESCE(SUM(P.F_PAYAMOUNT), 0) FROM TBLSCPAYMENT AS P
                                       WHERE P.F_SCID = TBLSLCNTRCT.F_SCID);

UPDATE TBLSLCNTRCT SET F_TTPRICE = (SELECT COALESCE(SUM(COALESCE(I.F_NETPRICE, I.F_CATPRICE, 0) * I.F_PRDCOUNT), 0)
                                    FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = TBLSLCNTRCT.F_SCID)
WHERE EXISTS (SELECT 1 FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = TBLSLCNTRCT.F_SCID);

-- A contract's discount rate is a percentage.
CREATE TRIGGER TR_TBLSLCNTRCT_DISCOUNT_INSERT BEFORE INSERT ON TBLSLCNTRCT
WHEN NEW.F_TTRDISCOUNT < 0 OR NEW.F_TTRDISCOUNT > 100
BEGIN
    SELECT RAISE(ABORT, 'The discount rate of a contract lies between 0 and 100 per cent.');
END;

CREATE TRIGGER TR_TBLSLCNTRCT_DISCOUNT_UPDATE BEFORE UPDATE OF F_TTRDISCOUNT ON TBLSLCNTRCT
WHEN NEW.F_TTRDISCOUNT < 0 OR NEW.F_TTRDISCOUNT > 100
BEGIN
    SELECT RAISE(ABORT, 'The discount rate of a contract lies between 0 and 100 per cent.');
END;

-- A contract's item total and paid amount, as written with its row.
CREATE TRIGGER TR_TBLSLCNTRCT_FIGURES_INSERT AFTER INSERT ON TBLSLCNTRCT
BEGIN
    UPDATE TBLSLCNTRCT SET
        F_TTPRICE = (SELECT COALESCE(SUM(COALESCE(I.F_NETPRICE, I.F_CATPRICE, 0) * I.F_PRDCOUNT), 0)
                     FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = NEW.F_SCID),
        F_TTPAYVALUE = (SELECT COALESCE(SUM(P.F_PAYAMOUNT), 0) FROM TBLSCPAYMENT AS P WHERE P.F_SCID = NEW.F_SCID)
    WHERE F_SCID = NEW.F_SCID;
END;

CREATE TRIGGER TR_TBLSLCNTRCT_FIGURES_UPDATE AFTER UPDATE OF F_TTPRICE, F_TTPAYVALUE ON TBLSLCNTRCT
WHEN NEW.F_TTPRICE IS NOT (SELECT COALESCE(SUM(COALESCE(I.F_NETPRICE, I.F_CATPRICE, 0) * I.F_PRDCOUNT), 0)
                           FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = NEW.F_SCID)
  OR NEW.F_TTPAYVALUE IS NOT (SELECT COALESCE(SUM(P.F_PAYAMOUNT), 0) FROM TBLSCPAYMENT AS P WHERE P.F_SCID = NEW.F_SCID)
BEGIN
    UPDATE TBLSLCNTRCT SET
        F_TTPRICE = (SELECT COALESCE(SUM(COALESCE(I.F_NETPRICE, I.F_CATPRICE, 0) * I.F_PRDCOUNT), 0)
                     FROM TBLQTITEM AS I WHERE I.F_HOSTRECID = NEW.F_SCID),
        F_TTPAYVALUE = (SELECT COALESCE(SUM(P.F_PAYAMOUNT), 0) FROM TBLSCPAYMENT AS P WHERE P.F_SCID = NEW.F_SCID)
    WHERE F_SCID = NEW.F_SCID;
END;

-- A private quotation template is its creator's: listed, read and copied by him alone (its
-- document with it, 2010's parent rows); a public one (F_ISPRIVATE 0) by every user.
UPDATE SYSTBLREADSCOPE SET F_RSPUBLIC = 'TBLQTLTMPLT.F_ISPRIVATE = 0 OR TBLQTLTMPLT.F_CREATORID = %SELF_UID%'
WHERE F_RSTABLE = 'TBLQTLTMPLT' AND F_RECTYPEIDX = 23 AND F_RSPARENT = '';
