-- The reference-tables screen's delivery methods and correspondence time frames in Chinese, as
-- every other table of the screen is named in both languages.
UPDATE SYSTBLENUMINFO SET F_CENTITYNAME = '发送方式', F_CFIELDLABEL1 = '编号', F_CFIELDLABEL2 = '发送方式',
    F_CFIELDLABEL3 = '中文名称'
WHERE F_TBLNAME = 'TURDLVRMTHD';
UPDATE SYSTBLENUMINFO SET F_CENTITYNAME = '通信时间范围', F_CFIELDLABEL1 = '用户', F_CFIELDLABEL2 = '时间范围'
WHERE F_TBLNAME = 'TPCCRSPDTMFRM';
