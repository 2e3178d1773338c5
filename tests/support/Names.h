#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "support/ByIconv.h"

// Names and words as recorders, name files and other programs bring them, for every reader of undeclared texts.

/// Chinese personal names, station names and vehicle types of one to four characters, in simplified and traditional
/// hanzi, and Japanese names, which come in GBK and in UTF-8.
inline constexpr std::string_view kChineseNames =
    "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 梁 谢 宋 唐 许 韩 冯 邓 曹 彭 曾 肖 田 董 "
    "袁 潘 于 蒋 蔡 余 杜 叶 程 苏 魏 吕 丁 任 沈 姚 卢 姜 崔 钟 谭 陆 汪 范 金 石 廖 贾 夏 韦 付 方 白 邹 孟 "
    "熊 秦 邱 江 尹 薛 闫 段 雷 侯 龙 史 陶 黎 贺 顾 毛 郝 龚 邵 万 钱 严 覃 武 戴 莫 孔 向 汤 茅 牛 欧 鲁 路 "
    "梅 穆 农 小 伟 英 盈 颖 雍 庸 应 谢伟 王伟 李娜 张敏 刘洋 陈静 杨帆 黄磊 赵丽 周杰 吴刚 徐明 孙悦 马超 "
    "朱婷 胡军 郭靖 何平 高峰 林涛 罗斌 郑爽 梁晨 宋佳 唐嫣 许晴 韩雪 冯巩 邓超 曹颖 彭磊 曾毅 肖战 田亮 董洁 "
    "袁泉 潘虹 于谦 蒋欣 蔡明 余华 杜江 叶青 程浩 苏醒 魏巍 吕良 丁宁 任泉 沈腾 姚明 卢芳 姜文 崔健 钟汉 谭军 "
    "陆毅 汪峰 范伟 金星 石磊 廖凡 贾玲 夏雨 韦伟 魏伟 小谢 小肖 小伟 卢梅 毛毛 叶英 魏英 应英 牛莉 鲁迅 路遥 "
    "梅婷 莫言 农民 茅盾 李四 张三 王五 赵六 孙七 王小明 王建国 李秀英 张伟 刘芳 陈磊 杨洋 赵静 黄勇 周敏 "
    "吴强 徐丽 孙军 马艳 朱杰 胡娟 郭涛 何明 高超 林秀兰 罗霞 郑平 梁刚 谢桂英 宋建华 唐志强 许海燕 韩文 "
    "冯丽娟 邓建军 曹玉兰 彭红 曾志明 肖丽华 田建平 董海 袁春梅 潘晓燕 于立新 蒋红梅 蔡建新 余国庆 杜玉梅 "
    "叶文华 程立 苏志勇 魏红霞 吕建中 丁国华 任雪梅 沈玉华 姚建华 卢小梅 肖小梅 姜海涛 崔永刚 钟华 谭志军 "
    "陆小红 汪建新 范丽 金凤 廖宏 贾玉 夏雪 韦小宝 付强 方芳 白雪 邹明 孟凡 熊伟 秦勇 邱华 江涛 尹红 薛刚 "
    "闫涛 段伟 雷鸣 侯勇 龙飞 史军 陶然 黎明 贺强 顾军 郝杰 龚红 邵华 万里 钱进 严华 覃勇 武强 戴军 孔明 向东 "
    "汤军 王喆 李堃 张昇 刘赟 陈玥 杨珺 黄燊 赵祎 吴翀 周昀 徐旻 孙淼 马骁 朱琳 邓鑫 欧阳修 诸葛亮 司马迁 "
    "司马光 上官婉儿 欧阳建国 司马相如 诸葛孔明 长孙无忌 尉迟恭 上官云 东方明 慕容雪 皇甫明 "
    "北京 上海 广州 深圳 天津 重庆 成都 武汉 南京 西安 杭州 郑州 长沙 沈阳 哈尔滨 长春 济南 青岛 大连 厦门 "
    "福州 南昌 合肥 太原 石家庄 呼和浩特 乌鲁木齐 兰州 西宁 银川 拉萨 昆明 贵阳 南宁 海口 三亚 北京西 北京南 "
    "上海虹桥 广州南 深圳北 天津西 白石桥 西直门 东直门 五道口 中关村 王府井 前门 崇文门 宣武门 苏州 无锡 "
    "常州 镇江 扬州 徐州 蚌埠 济南西 德州 沧州 廊坊 保定 邯郸 安阳 新乡 许昌 漯河 驻马店 信阳 孝感 岳阳 株洲 "
    "衡阳 郴州 韶关 清远 佛山 东莞 惠州 汕头 潮州 梅州 赣州 九江 宜昌 襄阳 十堰 宝鸡 天水 嘉峪关 酒泉 哈密 "
    "吐鲁番 库尔勒 喀什 伊宁 克拉玛依 格尔木 大同 秦皇岛 山海关 锦州 鞍山 丹东 四平 吉林 牡丹江 佳木斯 "
    "齐齐哈尔 满洲里 绥芬河 二连浩特 包头 鄂尔多斯 集宁 张家口 承德 唐山 塘沽 烟台 威海 潍坊 淄博 泰安 曲阜 "
    "临沂 日照 连云港 盐城 南通 芜湖 黄山 景德镇 上饶 鹰潭 萍乡 怀化 吉首 张家界 常德 益阳 娄底 邵阳 永州 "
    "桂林 柳州 北海 钦州 凭祥 玉林 梧州 湛江 茂名 阳江 江门 珠海 中山 英德 小站 卢沟桥 路口 医院 渭南 维也纳 "
    "苇河 尉犁 "
    "东风 和谐 韶山 复兴号 和谐号 内燃甲型 电力机车 内燃机车 动车组 北京型 前进型 建设型 解放型 胜利型 人民型 "
    "上游型 东方红 卧铺车 硬座车 软座车 餐车 行李车 邮政车 棚车 敞车 平车 罐车 保温车 守车 公交车 大巴 中巴 "
    "客车 货车 校车 救护车 消防车 警车 出租车 有轨电车 地铁 轻轨 城轨 双层巴士 铰接客车 电动车 无轨电车 机车 "
    "车厢 拖车 调车机 工程车 轨道车 客运 货运 小型车 微型车 面包车 卡车 挂车 半挂车 轿车 "
    "A楼 B楼 C座 D区 K路 Z字 A卢 B芦 M陆 V梅 N莫 S女 A欧 1A路 2B路 3C站 8D楼 1楼 2楼 25度 GPS定位 GPS路 "
    "GPS陆 GPS模 ATM机 LED屏 USB口 IC卡 K3路 T3航站楼 A1站 B2出口 10路 3号线 4号门 E5栋 "
    "陸鵬 許剛 張蘭 楊濤 張曉 蔣濤 劉德華 渡辺 東京駅 渋谷 山田花子 ";

/// Texts whose cut in their last character tells the encoding: long ones, as recorders fill their fields.
inline constexpr std::string_view kLongTexts[] = {
    "前前前前前前前前前前前前前前前前前前前前前前前前前前前前前前前前前门",
    "北京公交集团第一客运分公司三十八路",
    "上海虹桥站北广场二号出口",
    "Bus 12 北京西站南广场",
    "GPS天线断开，请检查",
    "前门开启报警",
};

/// European words and names with accents, in Greek and in Cyrillic, hangul words, words of the scripts of South-East
/// Asia, the Middle East and India, and emoji of every block, which come in UTF-8.
inline constexpr std::string_view kUtf8Words =
    "café crème élève garçon façade naïve Noël hôtel forêt théâtre château rôle gâteau déjà très où Montréal "
    "Genève Besançon Orléans Nîmes Angoulême Béziers Périgueux Tür Straße Müller Köln München Düsseldorf "
    "Nürnberg Würzburg Görlitz Lübeck Göttingen Österreich Ärger Übung schön grün Größe Fahrgäste Zugführer "
    "Zürich Türen Fußgänger Bahnübergang señor niño España mañana Cádiz León Málaga Córdoba estación camión "
    "autobús Logroño Cáceres Jaén São ônibus estação João coração pão Brasília Évora Guimarães città perché "
    "più Forlì Cantù Łódź Kraków Gdańsk Poznań Wrocław Białystok Częstochowa Góra pociąg żółw Plzeň "
    "Budějovice Ústí řidič nádraží Košice Žilina Győr Pécs vasútállomás București Timișoara Iași Brașov "
    "Constanța İstanbul İzmir Eskişehir şoför otobüs Türkiye Malmö Göteborg Växjö Århus Ålborg Tromsø Bodø "
    "Øresund Ærø Reykjavík Þórshöfn Đakovo Čakovec Niš Šibenik Rīga Jūrmala Šiauliai Klaipėda Pärnu Jyväskylä "
    "Hämeenlinna Åbo Dún Béal "
    "Αθήνα Θεσσαλονίκη Πειραιάς Πάτρα Ηράκλειο Λάρισα Βόλος Ιωάννινα Καβάλα Χανιά Ρόδος Κέρκυρα σταθμός "
    "λεωφορείο οδηγός τρένο Γιώργος Μαρία Νίκος Ελένη Δημήτρης Κώστας Σοφία Άννα Γεώργιος Παπαδόπουλος "
    "καλημέρα ευχαριστώ πόρτα ανοιχτή μέλι Κρήτη Σπάρτη Δελφοί Ολυμπία Καλαμάτα Τρίκαλα Σέρρες Δράμα Ξάνθη "
    "Κομοτηνή Αλεξανδρούπολη Χαλκίδα Λαμία Κόρινθος Ναύπλιο Τρίπολη Πύργος Αγρίνιο Μεσολόγγι Φλώρινα Καστοριά "
    "Κοζάνη Βέροια Έδεσσα Κατερίνη "
    "Москва Санкт-Петербург Новосибирск Екатеринбург Казань Самара Омск Ростов-на-Дону Уфа Красноярск Пермь "
    "Воронеж Волгоград Киев Київ Харків Одеса Львів Дніпро Мінск Брэст Гомель София Пловдив Варна Београд "
    "Нови Сад Ниш Скопје Алматы Астана вокзал станция водитель автобус поезд дверь открыта Иван Пётр Сергей "
    "Андрей Дмитрий Алексей Наталья Ольга Елена Татьяна Иванов Смирнов Кузнецов Попов Васильев окно вода кино "
    "мама папа нога дело банан один было надо Тула Орёл Курск Липецк Тверь Калуга Брянск Смоленск Псков "
    "Вологда Ярославль Кострома Иваново Владимир Рязань Пенза Саратов Ульяновск Чебоксары Йошкар-Ола Ижевск "
    "Киров Сыктывкар Архангельск Мурманск Петрозаводск Калининград Новгород Челябинск Тюмень Курган Томск "
    "Кемерово Барнаул Иркутск Чита Хабаровск Владивосток Якутск Магадан Сочи Краснодар Ставрополь Махачкала "
    "Грозный Астрахань Элиста Оренбург Белгород "
    "경보 서울 부산 인천 대구 광주 대전 울산 버스 기사 정류장 지하철 김민준 이서연 박지훈 최유진 정류소 출입문 "
    "승객 운전 🚌 🚍 🚇 🚨 🚦 🔥 👍 😀 ⚠ ⚡ 🚌🚌 🚨警报 前门🚪 1号车🚌 "
    "👨‍👩‍👧 "
    "❤️ 🆘 🀄 🃏 🅿 🈲 ⌚⏱ ⬇ ⭐ 🟥 ⭐⭐⭐ 🆘求助 "
    "ชลบุรี มานพ ปิยะ ศิริพร สมชาย ວຽງຈັນ ແກ້ວ ភ្នំពេញ សុភា ရန်ကုန် မောင် محمد محطة طارق יוסף תמר אמית अमित दिल्ली ";

/// Texts of recorders and name files, with blanks, which come in UTF-8.
inline constexpr std::string_view kUtf8Phrases[] = {
    "Tür offen",
    "Tür zu",
    "à la gare",
    "porte ouverte à gauche",
    "São Paulo",
    "Zielona Góra",
    "České Budějovice",
    "Ústí nad Labem",
    "Nový Jičín",
    "Köln Hbf",
    "25°C",
    "Дверь открыта",
    "Πόρτα ανοιχτή",
    "Võ Vy",
    "Lý Minh An",
    "Vũ Thu An",
    "Võ Thanh Trang",
    "สมชาย ใจดี",
    "🆘 SOS",
};

/// Texts longer than the fixed fields of recorders that cut them, when in UTF-8, inside their last character: plates,
/// names and routes. Each has as many bytes as the field when in GBK, or fewer.
inline constexpr std::pair<std::string_view, std::size_t> kTextsInFields[] = {
    {"皖E·5020警", 12}, {"鲁K·5020学", 12}, {"王建国", 8}, {"司马光", 8}, {"張曉明", 8}, {"渡辺健太", 8},
};

/// By iconv itself, so that the test leans on none of the conversions that it checks.
inline std::string InGbk(std::string_view text) {
    const std::optional<std::string> bytes = ByIconv(text, "UTF-8", "GBK");
    EXPECT_TRUE(bytes) << text;
    return bytes.value_or("");
}

template <class Visit>
void ForEachWord(std::string_view words, Visit visit) {
    for (std::size_t end = 0; !words.empty(); words.remove_prefix(std::min(end + 1, words.size()))) {
        end = words.find(' ');
        visit(words.substr(0, end));
    }
}
