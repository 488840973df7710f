-- An approved contract is locked as an approved quotation is (the data server sets F_LOCKED with the
-- approval): its lines, which live in TBLQTITEM beside the quotations' lines, then refuse every
-- change, as its own row does, until it is discarded into the recycle bin.

CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_INSERT BEFORE INSERT ON TBLQTITEM
WHEN EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID AND S.F_LOCKED = 1 AND S.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved contract is locked: its lines can not be changed.');
END;

CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_UPDATE BEFORE UPDATE ON TBLQTITEM
WHEN EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = OLD.F_HOSTRECID AND S.F_LOCKED = 1 AND S.F_ABANDONED = 0)
  OR EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = NEW.F_HOSTRECID AND S.F_LOCKED = 1 AND S.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved contract is locked: its lines can not be changed.');
END;

CREATE TRIGGER TR_TBLQTITEM_CONTRACTLOCK_DELETE BEFORE DELETE ON TBLQTITEM
WHEN EXISTS (SELECT 1 FROM TBLSLCNTRCT AS S WHERE S.F_SCID = OLD.F_HOSTRECID AND S.F_LOCKED = 1 AND S.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved contract is locked: its lines can not be changed.');
END;
