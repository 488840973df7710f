-- An approved price list is locked (the data server sets F_LOCKED with the approval, and its row then
-- refuses changes): its items, quantity discounts, market orientations and pricing goals refuse every
-- change too, as an approved quotation's lines do, until the list is discarded into the recycle bin,
-- from where it is destroyed with them.

CREATE TRIGGER TR_TBLPRICEITEM_LOCK_INSERT BEFORE INSERT ON TBLPRICEITEM
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPRICEITEM_LOCK_UPDATE BEFORE UPDATE ON TBLPRICEITEM
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
  OR EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPRICEITEM_LOCK_DELETE BEFORE DELETE ON TBLPRICEITEM
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLDCTITEM_LOCK_INSERT BEFORE INSERT ON TBLDCTITEM
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLDCTITEM_LOCK_UPDATE BEFORE UPDATE ON TBLDCTITEM
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
  OR EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLDCTITEM_LOCK_DELETE BEFORE DELETE ON TBLDCTITEM
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPLMKTORT_LOCK_INSERT BEFORE INSERT ON TBLPLMKTORT
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPLMKTORT_LOCK_UPDATE BEFORE UPDATE ON TBLPLMKTORT
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
  OR EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPLMKTORT_LOCK_DELETE BEFORE DELETE ON TBLPLMKTORT
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPLPRICEGOAL_LOCK_INSERT BEFORE INSERT ON TBLPLPRICEGOAL
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPLPRICEGOAL_LOCK_UPDATE BEFORE UPDATE ON TBLPLPRICEGOAL
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
  OR EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = NEW.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;

CREATE TRIGGER TR_TBLPLPRICEGOAL_LOCK_DELETE BEFORE DELETE ON TBLPLPRICEGOAL
WHEN EXISTS (SELECT 1 FROM TBLPRICELIST AS L WHERE L.F_PLID = OLD.F_PLID AND L.F_LOCKED = 1 AND L.F_ABANDONED = 0)
BEGIN
    SELECT RAISE(ABORT, 'An approved price list is locked: its items, discounts, orientations and goals can not be changed.');
END;
