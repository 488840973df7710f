-- Expenses: the expense kinds and payment types with their rows in both languages, VW_EXPNSTYPE,
-- the columns the expense screens read from their frames, the totals the database keeps, one number
-- per report, and the first administrator's rights on expense reports.

-- Report kinds sort an item into the expense summary's columns (0880): 2, 3, 4, 8 meals and
-- entertainment; 9 hotel (an item of a hotel kind holds its nights); 1, 6, 7, 10 travel; 5 other.
-- Statistic kinds group the same items for the expense statistics.
CREATE TABLE turexpns_rpt_type (
    F_EPIRPTTYPEIDX   INTEGER      PRIMARY KEY,
    F_EPIRPTTYPE      VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_EPIRPTTYPECNAME VARCHAR(64)  NULL COLLATE NOCASE
);

CREATE TABLE turexpns_st_type (
    F_EPISTTYPEIDX    INTEGER      PRIMARY KEY,
    F_EPISTTYPE       VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_EPISTTYPECNAME  VARCHAR(64)  NULL COLLATE NOCASE
);

CREATE TABLE TURPAYMTYPE (
    F_PAYMIDX         INTEGER      PRIMARY KEY,
    F_PAYMDESCRIPT    VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_PAYMCDESCRIPT   VARCHAR(64)  NULL COLLATE NOCASE
);

ALTER TABLE TUREXPNSTYPE ADD COLUMN F_EPITYPECNAME VARCHAR(64) NULL COLLATE NOCASE;

INSERT INTO turexpns_rpt_type (F_EPIRPTTYPEIDX, F_EPIRPTTYPE, F_EPIRPTTYPECNAME) VALUES
    ( 1, 'Air/Rail',                    '飞机/火车'),
    ( 2, 'Breakfast',                   '早餐'),
    ( 3, 'Lunch',                       '午餐'),
    ( 4, 'Dinner',                      '晚餐'),
    ( 5, 'Miscellaneous',               '杂费'),
    ( 6, 'Car Rental',                  '租车'),
    ( 7, 'Other Auto Expense',          '其他汽车费用'),
    ( 8, 'Entertainment',               '招待'),
    ( 9, 'Hotel',                       '住宿'),
    (10, 'Taxi/Tolls/Public Transport', '出租车/路桥费/公共交通');

INSERT INTO turexpns_st_type (F_EPISTTYPEIDX, F_EPISTTYPE, F_EPISTTYPECNAME) VALUES
    (1, 'Meals',    '餐饮'),
    (2, 'Lodgings', '住宿'),
    (3, 'Travel',   '交通'),
    (4, 'Other',    '其他');

INSERT INTO TUREXPNSTYPE (F_EPITYPEIDX, F_EPITYPE, F_EPITYPECNAME, F_PERSONALEXP, F_EPIRPTTYPEIDX, F_EPISTTYPEIDX) VALUES
    ( 1, 'Air/Rail',                    '飞机/火车',             0,  1, 3),
    ( 2, 'Breakfast',                   '早餐',                  0,  2, 1),
    ( 3, 'Lunch',                       '午餐',                  0,  3, 1),
    ( 4, 'Dinner',                      '晚餐',                  0,  4, 1),
    ( 5, 'Miscellaneous',               '杂费',                  0,  5, 4),
    ( 6, 'Car Rental',                  '租车',                  0,  6, 3),
    ( 7, 'Other Auto Expense',          '其他汽车费用',          0,  7, 3),
    ( 8, 'Entertainment',               '招待',                  0,  8, 1),
    ( 9, 'Hotel',                       '住宿',                  0,  9, 2),
    (10, 'Taxi/Tolls/Public Transport', '出租车/路桥费/公共交通', 0, 10, 3);

INSERT INTO TURPAYMTYPE (F_PAYMIDX, F_PAYMDESCRIPT, F_PAYMCDESCRIPT) VALUES
    (1, 'Cash',                  '现金'),
    (2, 'Company Credit Card',   '公司信用卡'),
    (3, 'Personal Credit Card',  '个人信用卡'),
    (4, 'Check',                 '支票'),
    (5, 'Bank Transfer',         '银行转账');

-- One row per expense type with its report and statistic kinds; the client asks it whether a type
-- is a hotel type (F_EPIRPTTYPEIDX 9).
CREATE VIEW VW_EXPNSTYPE AS
SELECT T.F_EPITYPEIDX, T.F_EPITYPE, T.F_EPITYPECNAME, T.F_PERSONALEXP, T.F_EPIRPTTYPEIDX,
       R.F_EPIRPTTYPE, R.F_EPIRPTTYPECNAME, T.F_EPISTTYPEIDX, S.F_EPISTTYPE, S.F_EPISTTYPECNAME
FROM TUREXPNSTYPE AS T
    LEFT JOIN turexpns_rpt_type AS R ON R.F_EPIRPTTYPEIDX = T.F_EPIRPTTYPEIDX
    LEFT JOIN turexpns_st_type AS S ON S.F_EPISTTYPEIDX = T.F_EPISTTYPEIDX;

-- A report number is used once: the data server takes the number a session peeped at the insert
-- that carries it, and a second report with the same number is refused here.
CREATE UNIQUE INDEX UX_TBLEXPNSRPT_EPNO ON TBLEXPNSRPT (F_EPNO);

-- An item is its creator's: the data server stamps F_CREATORID, the client leaves it out.
UPDATE SYSTBLCONTENT SET F_TRACECREATING = 1 WHERE F_TBLNAME = 'TBLEXPNSITEM';

-- The report frames (1501-1504, 2001): the report's contact and its audit state as the picture
-- column shows it (1 to be audited, 2 approved, 3 rejected; nothing before it is submitted).
UPDATE SYSTBLQUERYBODY SET F_QB_Select_Source =
'SELECT * FROM (
    SELECT R.*, A.F_ACCSNAME AS ACC_SNAME, O.F_OPPNAME AS OPP_NAME,
      AC.F_CURRCODE AS ADVCURR_CODE, AC.F_CURRSIGN AS ADVCURR_SIGN,
      TC.F_CURRCODE AS TTCURR_CODE, TC.F_CURRSIGN AS TTCURR_SIGN, TC.F_CURRNAME AS TTCURR_NAME,
      FC.F_CURRCODE AS FCURR_CODE, FC.F_CURRSIGN AS FCURR_SIGN,
      U.F_ULOGINNAME AS CREATOR_LOGINNAME, U.F_USURNAME AS REPORTOR_SURNAME,
      U.F_UGIVENNAME AS REPORTOR_GIVENNAME, U.F_UNO AS REPORTOR_NO, U.F_TEAMID AS CREATOR_TEAMID,
      K.F_SURNAME AS CONTACT_SURNAME, K.F_GIVENNAME AS CONTACT_GIVENNAME,
      CASE WHEN R.F_AUDITSTIDX IN (1, 2, 3) THEN R.F_AUDITSTIDX END AS AUDIT_STATUS
    FROM TBLEXPNSRPT AS R
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = R.F_ACCID
      LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = R.F_OPPID
      LEFT JOIN TURCURRENCY AS AC ON AC.F_CURRIDX = R.F_EPADVCURRIDX
      LEFT JOIN TURCURRENCY AS TC ON TC.F_CURRIDX = R.F_EPTTCURRIDX
      LEFT JOIN TURCURRENCY AS FC ON FC.F_CURRIDX = R.F_FRGNCURRIDX
      LEFT JOIN TBLUSER AS U ON U.F_UID = R.F_CREATORID
      LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = R.F_CNTCTID
) AS Q'
WHERE F_QBNAME = 'ExpenseReport';

-- The items of a report (1505): the type and payment names, the report's currency, the amount in it
-- and the item's main contact.
UPDATE SYSTBLQUERYINFO SET F_QI_Select_Source =
'SELECT * FROM (
    SELECT I.*, C.F_CURRCODE AS CURR_CODE, C.F_CURRSIGN AS CURR_SIGN, A.F_ACCSNAME AS ACC_SNAME,
      O.F_OPPNAME AS OPP_NAME, Y.F_EPITYPE AS EPITYPE_NAME, Y.F_EPIRPTTYPEIDX AS EPIRPTTYPE_IDX,
      P.F_PAYMDESCRIPT AS PAYMTHD_DESCRIPT, R.F_EPTTCURRIDX AS EPCURR_IDX, RC.F_CURRCODE AS EPCURR_CODE,
      RC.F_CURRSIGN AS EPCURR_SIGN, I.F_EPIAMOUNT * ISNULL(I.F_EPIEXRATE, 1) AS AMOUNT_X,
      K.F_CNTCTID AS M_CONTACT_ID, K.F_SURNAME AS M_CONTACT_SURNAME, K.F_GIVENNAME AS M_CONTACT_GIVENNAME
    FROM TBLEXPNSITEM AS I
      INNER JOIN TBLEXPNSRPT AS R ON R.F_EPID = I.F_EPID
      LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = I.F_EPIORGCURRIDX
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = I.F_ACCID
      LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = I.F_OPPID
      LEFT JOIN TUREXPNSTYPE AS Y ON Y.F_EPITYPEIDX = I.F_EPITYPEIDX
      LEFT JOIN TURPAYMTYPE AS P ON P.F_PAYMIDX = I.F_EPIPAYMIDX
      LEFT JOIN TURCURRENCY AS RC ON RC.F_CURRIDX = R.F_EPTTCURRIDX
      LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = ( SELECT TOP 1 L.F_CNTCTID FROM TBLEPIVSCNTCT AS L
                                                   WHERE L.F_EPIID = I.F_EPIID AND L.F_ISPRIMARY = 1 )
) AS Q'
WHERE F_QINAME = 'ExpenseExpenseDetail';

-- The nights of an item (1506) with the night's main contact.
UPDATE SYSTBLQUERYINFO SET F_QI_Select_Source =
'SELECT * FROM (
    SELECT H.*, A.F_ACCSNAME AS ACC_SNAME, O.F_OPPNAME AS OPP_NAME, I.F_EPIORGCURRIDX AS EPICURR_IDX,
      C.F_CURRCODE AS EPICURR_CODE, C.F_CURRSIGN AS EPICURR_SIGN,
      K.F_CNTCTID AS M_CONTACT_ID, K.F_SURNAME AS M_CONTACT_SURNAME, K.F_GIVENNAME AS M_CONTACT_GIVENNAME
    FROM TBLHOTELEPI AS H
      INNER JOIN TBLEXPNSITEM AS I ON I.F_EPIID = H.F_EPIID
      LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = I.F_EPIORGCURRIDX
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = H.F_ACCID
      LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = H.F_OPPID
      LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = ( SELECT TOP 1 L.F_CNTCTID FROM TBLHEPIVSCNTCT AS L
                                                   WHERE L.F_HEPITEMID = H.F_HEPITEMID AND L.F_ISPRIMARY = 1 )
) AS Q'
WHERE F_QINAME = 'ExpenseHotelExpense';

-- The contacts of an item (9) and of a night (10) with the contact's names.
UPDATE SYSTBLQUERYINFO SET F_QI_Select_Source =
'SELECT * FROM (
    SELECT L.*, C.F_SURNAME, C.F_GIVENNAME, C.F_JOBTITLE
    FROM TBLEPIVSCNTCT AS L
      LEFT JOIN TBLCONTACT AS C ON C.F_CNTCTID = L.F_CNTCTID
) AS Q'
WHERE F_QINAME = 'ExpenseItemContact';

UPDATE SYSTBLQUERYINFO SET F_QI_Select_Source =
'SELECT * FROM (
    SELECT L.*, C.F_SURNAME, C.F_GIVENNAME, C.F_JOBTITLE
    FROM TBLHEPIVSCNTCT AS L
      LEFT JOIN TBLCONTACT AS C ON C.F_CNTCTID = L.F_CNTCTID
) AS Q'
WHERE F_QINAME = 'HotelExpenseContact';

-- The family members take their select and filter again (as at the end of 0920).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);

UPDATE SYSTBLQUERYINFO
SET F_QI_InnerCondition = (
        SELECT CASE
                 WHEN COALESCE(S.F_QS_Condition, '') = '' THEN M.F_QM_Filter
                 WHEN M.F_QM_Filter = '' THEN S.F_QS_Condition
                 ELSE S.F_QS_Condition || ' AND ' || M.F_QM_Filter
               END
        FROM SYSTBLQUERYMEMBER AS M
          LEFT JOIN SYSTBLQUERYSCOPE AS S ON S.F_QSNAME = M.F_QSNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);

-- Totals, kept by the database in the transaction that writes the rows, so that no value a client
-- sends stands in for them:
--   an item with nights: F_EPIAMOUNT is the sum of its nights' nine amounts (a missing amount
--     counts 0; deleting the last night leaves 0);
--   a report: F_EPTTAMOUNT is the sum of its items' amounts, each times its rate (the amount
--     itself without a rate); F_EPPAYAMOUNT is that total less the cash advance times its rate
--     (what is still to be paid to the requester; negative when the advance was larger).
-- Triggers do not fire themselves again here, so each recomputation ends.
CREATE TRIGGER TR_TBLHOTELEPI_ITEMTOTAL_INSERT AFTER INSERT ON TBLHOTELEPI
BEGIN
    UPDATE TBLEXPNSITEM SET F_EPIAMOUNT = (
        SELECT COALESCE(SUM(COALESCE(H.F_ROOMRATE, 0) + COALESCE(H.F_ROOMTAX, 0) + COALESCE(H.F_OTHERTAX, 0)
                            + COALESCE(H.F_BUSINESSPHN, 0) + COALESCE(H.F_PERSONALPHN, 0) + COALESCE(H.F_BREAKFAST, 0)
                            + COALESCE(H.F_LUNCH, 0) + COALESCE(H.F_DINNER, 0) + COALESCE(H.F_MISC, 0)), 0)
        FROM TBLHOTELEPI AS H WHERE H.F_EPIID = TBLEXPNSITEM.F_EPIID)
    WHERE F_EPIID = NEW.F_EPIID;
END;

CREATE TRIGGER TR_TBLHOTELEPI_ITEMTOTAL_UPDATE AFTER UPDATE ON TBLHOTELEPI
BEGIN
    UPDATE TBLEXPNSITEM SET F_EPIAMOUNT = (
        SELECT COALESCE(SUM(COALESCE(H.F_ROOMRATE, 0) + COALESCE(H.F_ROOMTAX, 0) + COALESCE(H.F_OTHERTAX, 0)
                            + COALESCE(H.F_BUSINESSPHN, 0) + COALESCE(H.F_PERSONALPHN, 0) + COALESCE(H.F_BREAKFAST, 0)
                            + COALESCE(H.F_LUNCH, 0) + COALESCE(H.F_DINNER, 0) + COALESCE(H.F_MISC, 0)), 0)
        FROM TBLHOTELEPI AS H WHERE H.F_EPIID = TBLEXPNSITEM.F_EPIID)
    WHERE F_EPIID IN (OLD.F_EPIID, NEW.F_EPIID);
END;

CREATE TRIGGER TR_TBLHOTELEPI_ITEMTOTAL_DELETE AFTER DELETE ON TBLHOTELEPI
BEGIN
    UPDATE TBLEXPNSITEM SET F_EPIAMOUNT = (
        SELECT COALESCE(SUM(COALESCE(H.F_ROOMRATE, 0) + COALESCE(H.F_ROOMTAX, 0) + COALESCE(H.F_OTHERTAX, 0)
                            + COALESCE(H.F_BUSINESSPHN, 0) + COALESCE(H.F_PERSONALPHN, 0) + COALESCE(H.F_BREAKFAST, 0)
                            + COALESCE(H.F_LUNCH, 0) + COALESCE(H.F_DINNER, 0) + COALESCE(H.F_MISC, 0)), 0)
        FROM TBLHOTELEPI AS H WHERE H.F_EPIID = TBLEXPNSITEM.F_EPIID)
    WHERE F_EPIID = OLD.F_EPIID;
END;

-- An amount written to an item with nights gives way to the nights' sum.
CREATE TRIGGER TR_TBLEXPNSITEM_NIGHTS AFTER UPDATE OF F_EPIAMOUNT ON TBLEXPNSITEM
WHEN EXISTS (SELECT 1 FROM TBLHOTELEPI AS H WHERE H.F_EPIID = NEW.F_EPIID)
BEGIN
    UPDATE TBLEXPNSITEM SET F_EPIAMOUNT = (
        SELECT COALESCE(SUM(COALESCE(H.F_ROOMRATE, 0) + COALESCE(H.F_ROOMTAX, 0) + COALESCE(H.F_OTHERTAX, 0)
                            + COALESCE(H.F_BUSINESSPHN, 0) + COALESCE(H.F_PERSONALPHN, 0) + COALESCE(H.F_BREAKFAST, 0)
                            + COALESCE(H.F_LUNCH, 0) + COALESCE(H.F_DINNER, 0) + COALESCE(H.F_MISC, 0)), 0)
        FROM TBLHOTELEPI AS H WHERE H.F_EPIID = TBLEXPNSITEM.F_EPIID)
    WHERE F_EPIID = NEW.F_EPIID;
END;

CREATE TRIGGER TR_TBLEXPNSITEM_REPORTTOTAL_INSERT AFTER INSERT ON TBLEXPNSITEM
BEGIN
    UPDATE TBLEXPNSRPT SET F_EPTTAMOUNT = (
        SELECT COALESCE(SUM(I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1)), 0) FROM TBLEXPNSITEM AS I
        WHERE I.F_EPID = TBLEXPNSRPT.F_EPID)
    WHERE F_EPID = NEW.F_EPID;
END;

CREATE TRIGGER TR_TBLEXPNSITEM_REPORTTOTAL_UPDATE AFTER UPDATE OF F_EPIAMOUNT, F_EPIEXRATE, F_EPID ON TBLEXPNSITEM
BEGIN
    UPDATE TBLEXPNSRPT SET F_EPTTAMOUNT = (
        SELECT COALESCE(SUM(I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1)), 0) FROM TBLEXPNSITEM AS I
        WHERE I.F_EPID = TBLEXPNSRPT.F_EPID)
    WHERE F_EPID IN (OLD.F_EPID, NEW.F_EPID);
END;

CREATE TRIGGER TR_TBLEXPNSITEM_REPORTTOTAL_DELETE AFTER DELETE ON TBLEXPNSITEM
BEGIN
    UPDATE TBLEXPNSRPT SET F_EPTTAMOUNT = (
        SELECT COALESCE(SUM(I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1)), 0) FROM TBLEXPNSITEM AS I
        WHERE I.F_EPID = TBLEXPNSRPT.F_EPID)
    WHERE F_EPID = OLD.F_EPID;
END;

-- A report's totals follow its items, its advance and whatever a write put into them.
CREATE TRIGGER TR_TBLEXPNSRPT_TOTAL_INSERT AFTER INSERT ON TBLEXPNSRPT
BEGIN
    UPDATE TBLEXPNSRPT SET
        F_EPTTAMOUNT = (SELECT COALESCE(SUM(I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1)), 0) FROM TBLEXPNSITEM AS I
                        WHERE I.F_EPID = TBLEXPNSRPT.F_EPID),
        F_EPPAYAMOUNT = (SELECT COALESCE(SUM(I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1)), 0) FROM TBLEXPNSITEM AS I
                         WHERE I.F_EPID = TBLEXPNSRPT.F_EPID)
                        - COALESCE(F_EPADVPAID, 0) * COALESCE(F_EPADVCURREXRT, 1)
    WHERE F_EPID = NEW.F_EPID;
END;

CREATE TRIGGER TR_TBLEXPNSRPT_TOTAL_UPDATE AFTER UPDATE OF F_EPTTAMOUNT, F_EPPAYAMOUNT, F_EPADVPAID, F_EPADVCURREXRT ON TBLEXPNSRPT
BEGIN
    UPDATE TBLEXPNSRPT SET
        F_EPTTAMOUNT = (SELECT COALESCE(SUM(I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1)), 0) FROM TBLEXPNSITEM AS I
                        WHERE I.F_EPID = TBLEXPNSRPT.F_EPID),
        F_EPPAYAMOUNT = (SELECT COALESCE(SUM(I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1)), 0) FROM TBLEXPNSITEM AS I
                         WHERE I.F_EPID = TBLEXPNSRPT.F_EPID)
                        - COALESCE(F_EPADVPAID, 0) * COALESCE(F_EPADVCURREXRT, 1)
    WHERE F_EPID = NEW.F_EPID;
END;

-- The first administrator (the database owner) keeps expense reports in every range, as the
-- accounts step gives him accounts and contacts; a database made later gets the same when its
-- first administrator is listed.
UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX = 16
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);
