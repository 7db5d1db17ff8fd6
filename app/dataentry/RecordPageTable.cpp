/*
 * Supplies the fixed table that ties the controls of the record pages to column numbers.
 * BuildPages fills it once, using Plain and Date to make the rows, and Pages hands out that single
 * copy. A control id has meaning only together with its page: 1143 is a drop-down list on page 159
 * and a value edit on page 160. Columns 1 to 143 are each bound once across the pages, except 23,
 * which is not bound.
 */
#include "app/dataentry/RecordPageTable.h"

namespace {

// The three date ids stay 0, which makes IsDate return false. A list of 0 means the column has no
// drop-down.
CRecordBinding Plain(int column, int value, int list, int label)
{
    // The values are matched to CRecordBinding's fields by position and are all ints, so
    // reordering the fields there would swap ids without an error.
    return {column, value, list, 0, 0, 0, label};
}

// Value and list stay 0; the nonzero month, day and year ids are what make IsDate return true.
CRecordBinding Date(int column, int month, int day, int year, int label)
{
    return {column, 0, 0, month, day, year, label};
}

std::vector<CRecordPageTemplate> BuildPages()
{
    std::vector<CRecordPageTemplate> pages;
    // The two flags are editableLists and multiLineText, in that order. The digit-only edits 1078,
    // 1112 and 1079 belong to columns 1, 15 and 26, so a changed value id must be changed in both
    // places. Columns 19 to 21 are bound on page 162 instead.
    pages.push_back({159,
                     QStringLiteral("Profile"),
                     false,
                     false,
                     {1078, 1112, 1079},
                     {Plain(1, 1078, 1147, 1090),       Plain(2, 1083, 0, 1082),     Plain(3, 1109, 0, 1084),
                      Plain(4, 1110, 0, 1085),          Plain(5, 1132, 1114, 1089),  Date(6, 1029, 1030, 1031, 1088),
                      Plain(7, 1124, 1115, 1092),       Plain(8, 1129, 1121, 1098),  Plain(9, 1125, 1116, 1093),
                      Plain(10, 1133, 1140, 1108),      Plain(11, 1126, 1117, 1094), Plain(12, 1128, 1120, 1097),
                      Plain(13, 1131, 1123, 1100),      Plain(14, 1111, 0, 1086),    Plain(15, 1112, 1148, 1087),
                      Plain(16, 1136, 1144, 1104),      Plain(17, 1137, 1145, 1103), Plain(18, 1048, 1146, 1102),
                      Date(22, 1026, 1027, 1028, 1101), Plain(24, 1139, 1141, 1107), Plain(25, 1134, 1142, 1106),
                      Plain(26, 1079, 1138, 1091),      Plain(27, 1130, 1122, 1099), Plain(28, 1034, 1118, 1095),
                      Plain(29, 1127, 1119, 1096),      Plain(30, 1135, 1143, 1105)}});
    // The ids follow no formula and have to be kept by hand: column 89 has value 1145, but column
    // 90 has value 1019. Columns 112 and 113 have no list. This is the only page with both
    // editable lists and multi-line text.
    pages.push_back({160,
                     QStringLiteral("Scores 1"),
                     true,
                     true,
                     {},
                     {Plain(88, 1143, 1022, 1142),  Plain(89, 1145, 1023, 1144),  Plain(90, 1019, 1202, 1146),
                      Plain(91, 1020, 1203, 1147),  Plain(92, 1168, 1178, 1148),  Plain(93, 1169, 1181, 1149),
                      Plain(94, 1032, 1182, 1150),  Plain(95, 1033, 1183, 1151),  Plain(96, 1170, 1184, 1152),
                      Plain(97, 1171, 1185, 1153),  Plain(98, 1036, 1186, 1154),  Plain(99, 1037, 1187, 1155),
                      Plain(100, 1172, 1188, 1156), Plain(101, 1173, 1189, 1157), Plain(102, 1040, 1190, 1158),
                      Plain(103, 1041, 1191, 1159), Plain(104, 1174, 1192, 1160), Plain(105, 1175, 1193, 1161),
                      Plain(106, 1044, 1194, 1162), Plain(107, 1045, 1195, 1163), Plain(108, 1176, 1196, 1164),
                      Plain(109, 1177, 1197, 1165), Plain(110, 1048, 1198, 1166), Plain(111, 1049, 1199, 1167),
                      Plain(112, 1180, 0, 1179),    Plain(113, 1201, 0, 1200)}});
    // Labels are the column number plus 1409, from 1523 for column 114 to 1552 for column 143. The
    // value ids come in three runs of ten, starting at 1096, 1066 and 1086, while the list ids
    // jump about, so neither can be derived from the label.
    pages.push_back({549,
                     QStringLiteral("Scores 2"),
                     true,
                     false,
                     {},
                     {Plain(114, 1096, 1578, 1523), Plain(115, 1097, 1179, 1524), Plain(116, 1098, 1180, 1525),
                      Plain(117, 1099, 1577, 1526), Plain(118, 1100, 1576, 1527), Plain(119, 1101, 1575, 1528),
                      Plain(120, 1102, 1045, 1529), Plain(121, 1103, 1044, 1530), Plain(122, 1104, 1046, 1531),
                      Plain(123, 1105, 1041, 1532), Plain(124, 1066, 1040, 1533), Plain(125, 1067, 1042, 1534),
                      Plain(126, 1068, 1043, 1535), Plain(127, 1069, 1035, 1536), Plain(128, 1070, 1037, 1537),
                      Plain(129, 1071, 1036, 1538), Plain(130, 1072, 1038, 1539), Plain(131, 1073, 5, 1540),
                      Plain(132, 1074, 1030, 1541), Plain(133, 1075, 1032, 1542), Plain(134, 1086, 1031, 1543),
                      Plain(135, 1087, 1033, 1544), Plain(136, 1088, 1034, 1545), Plain(137, 1089, 1027, 1546),
                      Plain(138, 1090, 1028, 1547), Plain(139, 1091, 1029, 1548), Plain(140, 1092, 1023, 1549),
                      Plain(141, 1093, 1026, 1550), Plain(142, 1094, 1024, 1551), Plain(143, 1095, 1025, 1552)}});
    // Binding order starts with columns 19 to 21, which have no list and whose value ids run down
    // from 1236 to 1234. For columns 31 to 50 the label is the column number plus 1171, so column
    // 31 has label 1202. The lists here do not take typed text.
    pages.push_back({162,
                     QStringLiteral("Background 1"),
                     false,
                     true,
                     {},
                     {Plain(19, 1236, 0, 1231),    Plain(20, 1235, 0, 1232),    Plain(21, 1234, 0, 1233),
                      Plain(31, 1222, 1256, 1202), Plain(32, 1223, 1237, 1203), Plain(33, 1224, 1238, 1204),
                      Plain(34, 1038, 1239, 1205), Plain(35, 1040, 1240, 1206), Plain(36, 1042, 1241, 1207),
                      Plain(37, 1225, 1242, 1208), Plain(38, 1046, 1243, 1209), Plain(39, 1048, 1244, 1210),
                      Plain(40, 1226, 1245, 1211), Plain(41, 1227, 1257, 1212), Plain(42, 1031, 1258, 1213),
                      Plain(43, 1228, 1259, 1214), Plain(44, 1035, 1260, 1215), Plain(45, 1229, 1262, 1216),
                      Plain(46, 1039, 1263, 1217), Plain(47, 1230, 1264, 1218), Plain(48, 1043, 1265, 1219),
                      Plain(49, 1045, 1266, 1220), Plain(50, 1047, 1267, 1221)}});
    // From column 59 on the ids go up in threes: the value is 1559 + 3 * (column - 59), the label
    // one more and the list two more. Column 87 therefore has 1643, 1644 and 1645. Column 58
    // differs, with its label first at 1553, then 1554 and 1555. The arguments are still value,
    // list, label.
    pages.push_back({550,
                     QStringLiteral("Background 2"),
                     true,
                     false,
                     {},
                     {Plain(58, 1554, 1555, 1553), Plain(59, 1559, 1561, 1560), Plain(60, 1562, 1564, 1563),
                      Plain(61, 1565, 1567, 1566), Plain(62, 1568, 1570, 1569), Plain(63, 1571, 1573, 1572),
                      Plain(64, 1574, 1576, 1575), Plain(65, 1577, 1579, 1578), Plain(66, 1580, 1582, 1581),
                      Plain(67, 1583, 1585, 1584), Plain(68, 1586, 1588, 1587), Plain(69, 1589, 1591, 1590),
                      Plain(70, 1592, 1594, 1593), Plain(71, 1595, 1597, 1596), Plain(72, 1598, 1600, 1599),
                      Plain(73, 1601, 1603, 1602), Plain(74, 1604, 1606, 1605), Plain(75, 1607, 1609, 1608),
                      Plain(76, 1610, 1612, 1611), Plain(77, 1613, 1615, 1614), Plain(78, 1616, 1618, 1617),
                      Plain(79, 1619, 1621, 1620), Plain(80, 1622, 1624, 1623), Plain(81, 1625, 1627, 1626),
                      Plain(82, 1628, 1630, 1629), Plain(83, 1631, 1633, 1632), Plain(84, 1634, 1636, 1635),
                      Plain(85, 1637, 1639, 1638), Plain(86, 1640, 1642, 1641), Plain(87, 1643, 1645, 1644)}});
    // Two date columns come first, then five plain ones without lists. The value ids run down from
    // 1247 to 1243 while the columns and labels run up, so column 53 has 1247 and column 57 has
    // 1243.
    pages.push_back(
        {163,
         QStringLiteral("Additional Info"),
         false,
         true,
         {},
         {Date(51, 1293, 1294, 1295, 1248), Date(52, 1032, 1033, 1034, 1249), Plain(53, 1247, 0, 1238),
          Plain(54, 1246, 0, 1239), Plain(55, 1245, 0, 1240), Plain(56, 1244, 0, 1241), Plain(57, 1243, 0, 1242)}});
    return pages;
}

} // namespace

const std::vector<CRecordPageTemplate> &CRecordPageTable::Pages()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the pages and their bindings.
    static const std::vector<CRecordPageTemplate> pages = BuildPages();
    return pages;
}
