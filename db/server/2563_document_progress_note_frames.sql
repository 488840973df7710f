-- A proposal's and a contract's progress notes are the document's notes (TBLNOTE rows hung on it,
-- read with it since 0950): the frames of the two lists join the note family of the other records.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('ProposalExecutingNote', 609, '', '', 'F_HOSTRECID = %MASTERRECID%'),
    ('ContractExecutingNote', 714, '', '', 'F_HOSTRECID = %MASTERRECID%');

INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('ProposalExecutingNote', 'Note', NULL, 'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('ContractExecutingNote', 'Note', NULL, 'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%');

-- The two members take their select and filter as 0920 writes them.
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN ('ProposalExecutingNote', 'ContractExecutingNote');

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
WHERE F_QINAME IN ('ProposalExecutingNote', 'ContractExecutingNote');
