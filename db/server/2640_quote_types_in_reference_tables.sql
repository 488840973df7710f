-- A quotation's type and state enumerations are kept by the administrators as the proposals' and
-- contracts' are (2600's form): the dictionary knows them, the reference-tables screen lists them.
WITH added (N, F_TBLNAME, F_ENTITYNAME, F_RECIDFIELD) AS (VALUES
    (1, 'TURQTLTYPE',   'Quotation types',    'F_QTLTYPEIDX'),
    (2, 'TURQTLSTATUS', 'Quotation statuses', 'F_QTLSTATUSIDX'))
INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD,
    F_SHARECTRL, F_LOCKCTRL, F_AUDITCTRL, F_CANBELOCKED, F_TRACECREATING, F_TRACEUPDATING, F_HASFILE,
    F_URENUMTBL, F_UCENUMTBL, F_PCENUMTBL, F_ATTNOTE, F_ATTATTACH, F_ATTQUOTE, F_ATTCDNODE, F_CATEGORY,
    F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, F_UUSELECT, F_UUNEW, F_UUUPDATE, F_UUDELETE, F_PSNLTBL)
SELECT (SELECT MAX(F_TBLID) FROM SYSTBLCONTENT) + added.N, added.F_TBLNAME, added.F_ENTITYNAME, 0, added.F_RECIDFIELD,
    0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 1, 1, 1, 1, 0
FROM added;

INSERT INTO SYSTBLENUMINFO (F_TBLNAME, F_ENTITYNAME, F_CENTITYNAME, F_ENUMTYPE, F_FIELDCOUNT,
    F_FIELDNAME1, F_FIELDLABEL1, F_CFIELDLABEL1, F_FIELDNAME2, F_FIELDLABEL2, F_CFIELDLABEL2,
    F_FIELDNAME3, F_FIELDLABEL3, F_CFIELDLABEL3) VALUES
    ('TURQTLTYPE', 'Quotation types', '报价单类型', 1, 3, 'F_QTLTYPEIDX', 'No.', '序号',
     'F_QTLTYPENAME', 'Quotation type', '报价单类型', 'F_QTLTYPECNAME', 'Chinese name', '中文名称'),
    ('TURQTLSTATUS', 'Quotation statuses', '报价单状态', 1, 3, 'F_QTLSTATUSIDX', 'No.', '序号',
     'F_QTLSTATUSNAME', 'Quotation status', '报价单状态', 'F_QTLSTATUSCNAME', 'Chinese name', '中文名称');
