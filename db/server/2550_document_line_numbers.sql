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

-- A quotation's type and state are entries of two small enumerations, each in both languages.
CREATE TABLE TURQTLTYPE (
    F_QTLTYPEIDX     INTEGER      PRIMARY KEY,
    F_QTLTYPENAME    VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_QTLTYPECNAME   VARCHAR(32)  NULL COLLATE NOCASE
);
INSERT INTO TURQTLTYPE (F_QTLTYPEIDX, F_QTLTYPENAME, F_QTLTYPECNAME) VALUES
    (1, 'Standard', '标准报价'), (2, 'Budgetary', '预算报价'), (3, 'Renewal', '续约报价');

CREATE TABLE TURQTLSTATUS (
    F_QTLSTATUSIDX   INTEGER      PRIMARY KEY,
    F_QTLSTATUSNAME  VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_QTLSTATUSCNAME VARCHAR(32)  NULL COLLATE NOCASE
);
INSERT INTO TURQTLSTATUS (F_QTLSTATUSIDX, F_QTLSTATUSNAME, F_QTLSTATUSCNAME) VALUES
    (1, 'Draft', '草稿'), (2, 'Presented', '已提交'), (3, 'Accepted', '已接受'), (4, 'Declined', '已拒绝'),
    (5, 'Expired', '已过期');

-- The quotation frames carry the type and state in both languages, the template's name and the
-- audit state as the lists draw it (1 to be audited, 2 approved, 3 rejected).
UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(replace(F_QB_Select_Source,
        'C.F_CURRCODE AS CURR_CODE, C.F_CURRSIGN AS CURR_SIGN,',
        'C.F_CURRCODE AS CURR_CODE, C.F_CURRSIGN AS CURR_SIGN,
      QT.F_QTLTYPENAME AS QTLTYPE_DESCRIPT, QT.F_QTLTYPECNAME AS QTLTYPE_CNAME,
      QS.F_QTLSTATUSNAME AS QTLSTATUS_DESCRIPT, QS.F_QTLSTATUSCNAME AS QTLSTATUS_CNAME, TT.F_QTLTMPLTNAME AS TFILE__NAME,
      CASE WHEN D.F_AUDITSTIDX IN (1, 2, 3) THEN D.F_AUDITSTIDX END AS AUDIT_STATUS,'),
        'LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = D.F_CNTCTID',
        'LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = D.F_CNTCTID
      LEFT JOIN TURQTLTYPE AS QT ON QT.F_QTLTYPEIDX = D.F_QTLTYPEIDX
      LEFT JOIN TURQTLSTATUS AS QS ON QS.F_QTLSTATUSIDX = D.F_QTLSTATUSIDX
      LEFT JOIN TBLQTLTMPLT AS TT ON TT.F_QTLTMPLTID = D.F_QTLTMPLTID')
WHERE F_QBNAME = 'Quote';

UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME = 'Quote');

-- A quotation's progress notes: the notes hung on it, as the other records' notes are read.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('QuoteExecutingNote', 515, '', '', 'F_HOSTRECID = %MASTERRECID%');
INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('QuoteExecutingNote', 'Note', NULL, 'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%');
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME),
    F_QI_InnerCondition = (SELECT M.F_QM_Filter FROM SYSTBLQUERYMEMBER AS M WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME = 'QuoteExecutingNote';
