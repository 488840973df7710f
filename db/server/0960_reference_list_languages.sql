-- Reference lists in the user's language. The suggestion and pick lists keep the language of each
-- shared entry in F_LANGUAGE ('English' or 'Chinese', the client's language word); an entry without
-- one (a user's own) is offered in every language. The account and contact frames carry the Chinese
-- names of the joined industry and time zone beside the English ones, as the TUR* tables do, so a
-- Chinese client shows those.

ALTER TABLE TPCACCTYPE ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TPCACCSTATUS ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TUCCOUNTRY ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TUCPROVINCE ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TUCSITE ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TUCNAMEPREFIX ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;

UPDATE TPCACCTYPE SET F_LANGUAGE = 'English'
WHERE F_UID = -1 AND F_ACCTYPE IN ('Customer', 'Prospect', 'Partner', 'Reseller', 'Supplier');
UPDATE TPCACCTYPE SET F_LANGUAGE = 'Chinese'
WHERE F_UID = -1 AND F_ACCTYPE IN ('客户', '潜在客户', '合作伙伴', '经销商', '供应商');
UPDATE TPCACCSTATUS SET F_LANGUAGE = 'English'
WHERE F_UID = -1 AND F_ACCSTATUS IN ('Active', 'Inactive', 'On hold');
UPDATE TPCACCSTATUS SET F_LANGUAGE = 'Chinese'
WHERE F_UID = -1 AND F_ACCSTATUS IN ('活跃', '停用', '暂停');
UPDATE TUCCOUNTRY SET F_LANGUAGE = 'English'
WHERE F_ADDRCOUNTRY IN ('China', 'United States', 'Japan', 'Germany', 'United Kingdom', 'France', 'Italy',
                        'Canada', 'Australia', 'Singapore', 'Korea', 'India', 'Brazil', 'Russia', 'Spain',
                        'Netherlands', 'Switzerland', 'Sweden');
UPDATE TUCCOUNTRY SET F_LANGUAGE = 'Chinese'
WHERE F_ADDRCOUNTRY IN ('中国', '美国', '日本', '德国', '英国', '法国', '意大利', '加拿大', '澳大利亚', '新加坡',
                        '韩国', '印度', '巴西', '俄罗斯', '西班牙', '荷兰', '瑞士', '瑞典');
UPDATE TUCPROVINCE SET F_LANGUAGE = 'English'
WHERE F_ADDRPROVINCE IN ('Beijing', 'Tianjin', 'Hebei', 'Shanxi', 'Inner Mongolia', 'Liaoning', 'Jilin',
                         'Heilongjiang', 'Shanghai', 'Jiangsu', 'Zhejiang', 'Anhui', 'Fujian', 'Jiangxi',
                         'Shandong', 'Henan', 'Hubei', 'Hunan', 'Guangdong', 'Guangxi', 'Hainan', 'Chongqing',
                         'Sichuan', 'Guizhou', 'Yunnan', 'Tibet', 'Shaanxi', 'Gansu', 'Qinghai', 'Ningxia',
                         'Xinjiang', 'Hong Kong', 'Macao', 'Taiwan');
UPDATE TUCPROVINCE SET F_LANGUAGE = 'Chinese'
WHERE F_ADDRPROVINCE IN ('北京', '天津', '河北', '山西', '内蒙古', '辽宁', '吉林', '黑龙江', '上海', '江苏',
                         '浙江', '安徽', '福建', '江西', '山东', '河南', '湖北', '湖南', '广东', '广西',
                         '海南', '重庆', '四川', '贵州', '云南', '西藏', '陕西', '甘肃', '青海', '宁夏',
                         '新疆', '香港', '澳门', '台湾');
UPDATE TUCNAMEPREFIX SET F_LANGUAGE = 'English' WHERE F_PREFIX IN ('Mr.', 'Ms.', 'Mrs.', 'Dr.', 'Prof.');
UPDATE TUCNAMEPREFIX SET F_LANGUAGE = 'Chinese' WHERE F_PREFIX IN ('先生', '女士', '小姐', '博士', '教授');

UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(F_QB_Select_Source, 'N.F_INDNAME AS M_IND_NAME,',
                                 'N.F_INDNAME AS M_IND_NAME, N.F_INDCNAME AS M_IND_CNAME,')
WHERE F_QBNAME = 'Account';
UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(F_QB_Select_Source, 'Z.F_TZNAME AS TIMEZONE_NAME,',
                                 'Z.F_TZNAME AS TIMEZONE_NAME, Z.F_TZCNAME AS TIMEZONE_CNAME,')
WHERE F_QBNAME = 'Contact';

-- Every member of the two families takes its body again (as 0920 writes them).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME IN ('Account', 'Contact'));
