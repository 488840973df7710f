-- Products are classified as the other records are: a category type of their own (8: 7 classifies
-- service requests, and the pickers already take 8), the frame of a product's categories (its assignments in TBLRECCAT, read where the product is read: 2100 hangs
-- them on TBLPRODUCT) and the column bar's Categories place of the Products group.
INSERT INTO TURCATTYPE (F_CATTYPEIDX, F_CATTYPECNAME, F_CATTYPEENAME) VALUES (8, '产品', 'Product');

-- Products carry categories: the data server takes assignments to them (held to the right to
-- change the product) and clears a deleted product's.
UPDATE SYSTBLCONTENT SET F_CATEGORY = 1 WHERE F_TBLNAME = 'TBLPRODUCT';

INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('ProductCategory', 1210, '', '', 'F_HOSTRECID = %MASTERRECID%');
INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('ProductCategory', 'CategoryValue', NULL, '');
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME = 'ProductCategory';

INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_VBUTTONLABEL, F_PVBUTTONID) VALUES
    (1105, 11, 'Categories', 'Categories', 0);
