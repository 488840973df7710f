-- An expense report may be made for a service request (F_SRID, a declared key, so a request still
-- named by a report is kept), and the expense summary groups by service request beside its account,
-- opportunity and charge number groupings (0880): the same rows, with the request's number.

ALTER TABLE TBLEXPNSRPT ADD COLUMN F_SRID VARCHAR(36) NULL COLLATE NOCASE REFERENCES TBLSRVREQ (F_SRID);
CREATE INDEX IX_TBLEXPNSRPT_SRID ON TBLEXPNSRPT (F_SRID);

-- The summary's source of 0880 with the request joined: its number groups; a report of no request,
-- or of one the user may not read, is in the group without a number.
INSERT INTO SYSTBLREPORTINFO (F_ReportName, F_SelectFields, F_FromSource, F_GroupField)
SELECT 'ExpenseSummaryByService', F_SelectFields,
       replace(replace(F_FromSource, 'S.Meals, S.Lodgings,', 'SR.F_SRNO AS SR_NO, S.Meals, S.Lodgings,'),
               'LEFT JOIN TBLUSER AS U ON U.F_UID = R.F_CREATORID',
               'LEFT JOIN TBLUSER AS U ON U.F_UID = R.F_CREATORID
      LEFT JOIN TBLSRVREQ AS SR ON SR.F_SRID = R.F_SRID'),
       'SR_NO'
FROM SYSTBLREPORTINFO WHERE F_ReportName = 'ExpenseSummaryByAccount';
