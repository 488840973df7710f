-- A line of a quotation (or of a contract or proposal, whose lines share the table) is known by its
-- document and its number: a line written without a number takes the next one of its document, so
-- that a screen can change or remove exactly the line it shows (the lines a quotation made from an
-- opportunity or a copied one gets are written without numbers).

CREATE TRIGGER TR_TBLQTITEM_SEQUENCE_INSERT AFTER INSERT ON TBLQTITEM
WHEN NEW.F_SEQUENCENO IS NULL
BEGIN
    UPDATE TBLQTITEM SET F_SEQUENCENO = (SELECT COALESCE(MAX(I.F_SEQUENCENO), 0) + 1 FROM TBLQTITEM AS I
                                         WHERE I.F_HOSTRECID = NEW.F_HOSTRECID)
    WHERE rowid = NEW.rowid;
END;
