-- What the printed expense report reads: its head row through ExpensePrintExpenseReport (1508),
-- the expense report family's select open to every user and scoped by the rows he may read, so a
-- user prints his own reports without the right to browse all of them; VW_EXPNSITEM, the items of a
-- report as the items frame (1505) shows them, read by the client's own selects within its report's
-- scope; and the frame ExpenseReportSummary (1507), one row per day of one report with the day's
-- amounts by the report kind of the items.

INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('ExpensePrintExpenseReport', 1508, '', '', '');

INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('ExpensePrintExpenseReport', 'ExpenseReport', 'CreatorAll', '');

-- The new member takes its family's select and filter (as 0920 writes them).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME = 'ExpensePrintExpenseReport';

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
WHERE F_QINAME = 'ExpensePrintExpenseReport';

-- The items with their type, report kind, payment, the report's currency and the amount in it.
CREATE VIEW VW_EXPNSITEM AS
SELECT I.*, C.F_CURRCODE AS CURR_CODE, C.F_CURRSIGN AS CURR_SIGN, A.F_ACCSNAME AS ACC_SNAME,
       O.F_OPPNAME AS OPP_NAME, Y.F_EPITYPE AS EPITYPE_NAME, Y.F_EPITYPECNAME AS EPITYPE_CNAME,
       Y.F_EPIRPTTYPEIDX AS EPIRPTTYPE_IDX, Y.F_EPISTTYPEIDX AS EPISTTYPE_IDX,
       P.F_PAYMDESCRIPT AS PAYMTHD_DESCRIPT, R.F_EPTTCURRIDX AS EPCURR_IDX, RC.F_CURRCODE AS EPCURR_CODE,
       RC.F_CURRSIGN AS EPCURR_SIGN, I.F_EPIAMOUNT * COALESCE(I.F_EPIEXRATE, 1) AS AMOUNT_X
FROM TBLEXPNSITEM AS I
    INNER JOIN TBLEXPNSRPT AS R ON R.F_EPID = I.F_EPID
    LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = I.F_EPIORGCURRIDX
    LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = I.F_ACCID
    LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = I.F_OPPID
    LEFT JOIN TUREXPNSTYPE AS Y ON Y.F_EPITYPEIDX = I.F_EPITYPEIDX
    LEFT JOIN TURPAYMTYPE AS P ON P.F_PAYMIDX = I.F_EPIPAYMIDX
    LEFT JOIN TURCURRENCY AS RC ON RC.F_CURRIDX = R.F_EPTTCURRIDX;

-- An item of the view is read when its report is.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('VW_EXPNSITEM',   16, 'TBLEXPNSRPT',    'F_EPID',    'F_EPID');

-- The days of one report (the master record id is the report's key). A day is the start date of an
-- item, or the date of a night of an item with nights (a hotel item, whose amount the database keeps
-- as the sum of its nights): each night counts on its own date, its room, taxes and personal phone as the hotel amount, its meals as the meals and its
-- business phone and other charges as miscellaneous, so the days add up to the report's total. The
-- amounts are in the report's currency (times the item's rate, 1 without one); a kind outside the
-- ten counts as miscellaneous.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('ExpenseReportSummary', 1507,
     'SELECT * FROM (
    SELECT D.F_EPID, D.F_DATE, MAX(D.F_EPICITY) AS F_EPICITY,
      SUM(CASE WHEN D.F_KIND = 9 THEN D.F_AMOUNT ELSE 0 END) AS Hotel,
      SUM(CASE WHEN D.F_KIND = 1 THEN D.F_AMOUNT ELSE 0 END) AS Air_Rail,
      SUM(CASE WHEN D.F_KIND = 6 THEN D.F_AMOUNT ELSE 0 END) AS CarRental,
      SUM(CASE WHEN D.F_KIND = 10 THEN D.F_AMOUNT ELSE 0 END) AS Taxi_Tolls_PubTrans,
      SUM(CASE WHEN D.F_KIND = 7 THEN D.F_AMOUNT ELSE 0 END) AS OtherAutoExpense,
      SUM(CASE WHEN D.F_KIND = 2 THEN D.F_AMOUNT ELSE 0 END) AS Breakfast,
      SUM(CASE WHEN D.F_KIND = 3 THEN D.F_AMOUNT ELSE 0 END) AS Lunch,
      SUM(CASE WHEN D.F_KIND = 4 THEN D.F_AMOUNT ELSE 0 END) AS Dinner,
      SUM(CASE WHEN D.F_KIND = 8 THEN D.F_AMOUNT ELSE 0 END) AS Entertainment,
      SUM(CASE WHEN D.F_KIND IN (1, 2, 3, 4, 6, 7, 8, 9, 10) THEN 0 ELSE D.F_AMOUNT END) AS Misc,
      SUM(D.F_AMOUNT) AS DailyTotal,
      MAX(TC.F_CURRSIGN) AS TTCURR_SIGN
    FROM (
        SELECT I.F_EPID, I.F_EPISDATE AS F_DATE, I.F_EPICITY, Y.F_EPIRPTTYPEIDX AS F_KIND,
          ISNULL(I.F_EPIAMOUNT, 0) * ISNULL(I.F_EPIEXRATE, 1) AS F_AMOUNT
        FROM TBLEXPNSITEM AS I
          LEFT JOIN TUREXPNSTYPE AS Y ON Y.F_EPITYPEIDX = I.F_EPITYPEIDX
        WHERE NOT EXISTS ( SELECT 1 FROM TBLHOTELEPI AS N WHERE N.F_EPIID = I.F_EPIID )
        UNION ALL
        SELECT I.F_EPID, H.F_HEPIDATE, I.F_EPICITY, 9,
          ( ISNULL(H.F_ROOMRATE, 0) + ISNULL(H.F_ROOMTAX, 0) + ISNULL(H.F_OTHERTAX, 0)
            + ISNULL(H.F_PERSONALPHN, 0) ) * ISNULL(I.F_EPIEXRATE, 1)
        FROM TBLHOTELEPI AS H INNER JOIN TBLEXPNSITEM AS I ON I.F_EPIID = H.F_EPIID
        UNION ALL
        SELECT I.F_EPID, H.F_HEPIDATE, I.F_EPICITY, 2, ISNULL(H.F_BREAKFAST, 0) * ISNULL(I.F_EPIEXRATE, 1)
        FROM TBLHOTELEPI AS H INNER JOIN TBLEXPNSITEM AS I ON I.F_EPIID = H.F_EPIID
        UNION ALL
        SELECT I.F_EPID, H.F_HEPIDATE, I.F_EPICITY, 3, ISNULL(H.F_LUNCH, 0) * ISNULL(I.F_EPIEXRATE, 1)
        FROM TBLHOTELEPI AS H INNER JOIN TBLEXPNSITEM AS I ON I.F_EPIID = H.F_EPIID
        UNION ALL
        SELECT I.F_EPID, H.F_HEPIDATE, I.F_EPICITY, 4, ISNULL(H.F_DINNER, 0) * ISNULL(I.F_EPIEXRATE, 1)
        FROM TBLHOTELEPI AS H INNER JOIN TBLEXPNSITEM AS I ON I.F_EPIID = H.F_EPIID
        UNION ALL
        SELECT I.F_EPID, H.F_HEPIDATE, I.F_EPICITY, 5,
          ( ISNULL(H.F_BUSINESSPHN, 0) + ISNULL(H.F_MISC, 0) ) * ISNULL(I.F_EPIEXRATE, 1)
        FROM TBLHOTELEPI AS H INNER JOIN TBLEXPNSITEM AS I ON I.F_EPIID = H.F_EPIID
    ) AS D
      INNER JOIN TBLEXPNSRPT AS R ON R.F_EPID = D.F_EPID
      LEFT JOIN TURCURRENCY AS TC ON TC.F_CURRIDX = R.F_EPTTCURRIDX
    GROUP BY D.F_EPID, D.F_DATE
) AS Q',
     '', 'F_EPID = %MASTERRECID%');
