// Prints how often the readers of undeclared texts read wrong the names, places, plates, routes and abbreviations
// that fleets of many countries write, whole and cut at the end of a full field, in UTF-8 and, for Chinese, in GBK.
// text-rates [--wrong]: with --wrong, also the first texts that each group reads wrong. `DecodeText` stands for the
// readers of JSON alarms, binary alarms and GPX names, which decide through it or `GuessEncoding` alike.

#include <fmt/format.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "classlib/Encoding.h"
#include "dkupublicdata/settings/IniDocument.h"
#include "dkupublicdata/settings/PlainIniFile.h"
#include "support/ByIconv.h"
#include "support/TemporaryFolder.h"

namespace {

/// Texts of one country: pieces that are joined by the patterns below. In each pattern, "@" is a piece of the first
/// list, "$" one of the second, "%" one of the third, "&" a capital of the fourth and "#" a digit.
struct SGroup {
    const char* name;
    // True when the texts are converted to GBK before they are read; otherwise the readers get the
    // UTF-8 bytes as they stand.
    bool gbk;
    std::vector<const char*> first;
    std::vector<const char*> second;
    std::vector<const char*> places;
    // UTF-8 as well, so a Cyrillic or Greek capital takes two bytes. `Generate` splits the string
    // with `Characters` and does not index its bytes.
    const char* plateLetters;
    std::vector<const char*> patterns;
};

// The table is built at the first call and kept. `main` draws from one random generator through
// all groups in this order, so a group that is added, moved or given other lists also changes the
// texts of the groups after it. No list may be empty, nor the capitals, because `Generate` takes a
// remainder by their size.
const std::vector<SGroup>& Groups() {
    static const std::vector<SGroup> groups = {
        {"Russian",
         false,
         {"Иван", "Пётр", "Сергей", "Ольга", "Наталья", "Юрий", "Яна", "Эдуард", "Фёдор", "Шамиль", "Щукин", "Жанна"},
         {"Иванов", "Смирнов", "Шарова", "Кузнецов", "Попова", "Соколов", "Лебедев", "Зайцев", "Щербаков", "Ёлкин"},
         {"Мира", "Ленина", "Победы", "Лесная", "Садовая", "Москва", "Тверь", "Орёл", "Курск", "Сочи", "Химки"},
         "АВЕКМНОРСТУХ",
         {"@ $", "$ @", "$ &. &.", "пр. %", "пл. %", "ст. %", "ул. %, #", "& ### && ##", "&&###", "%", "% — %",
          "Маршрут ## %"}},
        {"Ukrainian",
         false,
         {"Тарас", "Олена", "Богдан", "Ївга", "Юрій", "Єва", "Ігор", "Оксана", "Андрій", "Мар'яна"},
         {"Демʼянюк", "Мʼякота", "Шевченко", "Коваль", "Бондар", "Ткаченко", "Привʼязний", "Ґудзь", "Лук'яненко"},
         {"Київ", "Львів", "Харків", "Одеса", "Дніпро", "Обʼєднання", "Вʼязівка", "Ірпінь", "Житомир"},
         "АВЕКМНОРСТХІ",
         {"@ $", "$ @", "$ &. &.", "вул. %", "пл. %", "&& #### &&", "%", "% — %"}},
        {"Belarusian",
         false,
         {"Аляксандр", "Ўладзімір", "Зміцер", "Алесь", "Ірына", "Янка", "Вольга"},
         {"Караткевіч", "Быкаў", "Шчэрбаў", "Лукашэвіч", "Мележ"},
         {"Мінск", "Брэст", "Гомель", "Віцебск", "Магілёў", "Гродна", "Навагрудак"},
         "АВЕКМНОРСТХІ",
         {"@ $", "$ &. &.", "вул. %", "#### &&-#", "%"}},
        {"Bulgarian",
         false,
         {"Георги", "Иван", "Мария", "Йордан", "Стоян", "Цвета", "Щерьо"},
         {"Петров", "Иванова", "Георгиев", "Димитров", "Стоянова"},
         {"София", "Пловдив", "Варна", "Бургас", "Русе", "Витоша", "Шипка"},
         "АВЕКМНОРСТУХ",
         {"@ $", "$ &.", "бул. %", "ул. % #", "&& #### &&", "%"}},
        {"Serbian",
         false,
         {"Ђорђе", "Љубиша", "Његош", "Милош", "Јелена", "Драган", "Ћирило"},
         {"Јовановић", "Петровић", "Николић", "Ђорђевић", "Марковић"},
         {"Београд", "Нови Сад", "Ниш", "Крагујевац", "Суботица", "Чачак"},
         "АВЕКМНОРСТ",
         {"@ $", "$ &.", "ул. %", "%", "Линија ## %"}},
        {"Greek",
         false,
         {"Γιώργος", "Μαρία", "Νίκος", "Ελένη", "Δημήτρης", "Κώστας", "Σοφία", "Άννα", "Ηλίας"},
         {"Παπαδόπουλος", "Οικονόμου", "Γεωργίου", "Νικολάου", "Αθανασίου", "Βλάχος"},
         {"Αθήνα", "Ομονοίας", "Συντάγματος", "Πειραιάς", "Πάτρα", "Λάρισα", "Βόλος", "Σταδίου"},
         "ΑΒΕΖΗΙΚΜΝΟΡΤΥΧ",
         {"@ $", "$ &.", "Πλ. %", "Οδ. % #", "&&&-####", "%", "Γραμμή ## %"}},
        {"Polish",
         false,
         {"Łukasz", "Paweł", "Małgorzata", "Józef", "Żaneta", "Ślęzak", "Grzegorz", "Agnieszka"},
         {"Wiśniewski", "Wójcik", "Kowalczyk", "Dąbrowska", "Żak", "Łęcki", "Górski"},
         {"Łódź", "Kraków", "Gdańsk", "Poznań", "Lipowa", "Żółkiewskiego", "Wrocław", "Białystok", "Zielona Góra"},
         "ABCDEFGHKLNPRSTWZ",
         {"@ $", "$ @", "ul. %", "% n/ż", "al. % #", "pl. %", "&& #####", "%", "Linia ## %"}},
        {"Czech",
         false,
         {"Jiří", "Petr", "Tomáš", "Lucie", "Kateřina", "Václav", "Zdeněk"},
         {"Dvořák", "Novák", "Černý", "Procházka", "Kučera", "Veselý"},
         {"České Budějovice", "Žďár", "Plzeň", "Brno", "Ústí", "Míru", "Jičín", "Žilina"},
         "ABCEHJKLMPSTUZ",
         {"@ $", "$ @", "nám. %", "Linka ### %", "#&# ####", "%", "Linka ### Ž"}},
        {"Turkish",
         false,
         {"Ümit", "Şükrü", "Çağlar", "Gülşen", "İsmail", "Öykü", "Ayşe", "Mehmet"},
         {"Kılıç", "Öztürk", "Yılmaz", "Çelik", "Şahin", "Doğan", "Aydın"},
         {"İstanbul", "Eskişehir", "Kadıköy", "Üsküdar", "Beşiktaş", "Çankaya", "Muğla", "Iğdır"},
         "ABCDEFGHKLMNPRSTUVYZ",
         {"@ $", "$ @", "Cad. %", "Mah. %", "## &&& ###", "###& Kü", "%", "Hat ## %"}},
        {"German",
         false,
         {"Jürgen", "Björn", "Günther", "Käthe", "Uwe", "Lukas", "Sören"},
         {"Müller", "Schäfer", "Köhler", "Groß", "Weiß", "Schröder", "Krämer"},
         {"München", "Köln", "Düsseldorf", "Nürnberg", "Lübeck", "Görlitz", "Königstr.", "Hauptstraße"},
         "ABDEFGHKLMNRSTW",
         {"@ $", "$, @", "% Hbf", "% Bf", "Linie ## %", "&-&& ####", "%"}},
        {"French",
         false,
         {"Léa", "Chloé", "Jérôme", "Benoît", "Hélène", "François", "Gaël"},
         {"Dupré", "Lefèvre", "Girard", "Bézier", "Mécène", "Leroy"},
         {"Hôtel de Ville", "Gare de l'Est", "Châtelet", "Orléans", "Nîmes", "Genève", "Besançon", "Créteil"},
         "ABCDEFGHJKLMNPRSTVWXYZ",
         {"@ $", "$ @", "Bd. %", "Av. %", "&&-###-&&", "Ligne ## %", "%"}},
        {"Spanish",
         false,
         {"José", "María", "Íñigo", "Begoña", "Ramón", "Inés", "Andrés"},
         {"Núñez", "Pérez", "Gómez", "Martínez", "Ibáñez", "Sánchez"},
         {"España", "Constitución", "Cádiz", "León", "Málaga", "Córdoba", "Logroño", "Peñalara"},
         "BCDFGHJKLMNPRSTVWXYZ",
         {"@ $", "$, @", "Avda. %", "Pza. %", "C/ %, #", "#### &&&", "Línea ## %", "%"}},
        {"Vietnamese",
         false,
         {"Lê", "Tú", "Bé", "Tô", "Văn", "Thị", "Hùng", "Đức", "Ngọc", "Sơn"},
         {"Nguyễn", "Trần", "Phạm", "Hoàng", "Võ", "Đặng", "Bùi", "Lý"},
         {"Hà Nội", "Đà Nẵng", "Huế", "Sài Gòn", "Cần Thơ", "Hải Phòng", "Bến Thành", "Vũng Tàu"},
         "ABCDEFGHKLMNPSTUVXYZ",
         {"$ @", "$ @ @", "@ $", "Bến xe %", "##&-#####", "Tuyến ## %", "%"}},
        {"Chinese",
         true,
         {"伟", "芳", "娜",   "敏",   "静",   "丽", "强", "磊", "军", "洋", "勇", "艳",   "杰",   "娟", "涛",
          "明", "超", "秀英", "建国", "志强", "楠", "瑜", "殳", "宓", "玥", "昊", "桂兰", "晓燕", "德"},
         {"王", "李", "张", "刘", "陈", "杨", "黄", "赵",   "周",   "吴",   "徐", "孙", "胡", "朱", "高",
          "林", "何", "郭", "马", "罗", "窦", "农", "欧阳", "司马", "诸葛", "旌", "郑", "谢", "韩", "唐"},
         {"北京",     "上海",   "广州",   "郑州",     "旌德",     "西直门",   "中关村", "五道口", "长安街", "人民路",
          "解放大道", "火车站", "汽车站", "体育中心", "第一中学", "人民医院", "东风",   "和平里", "三元桥", "朝阳门"},
         "ABCDEFGHJKLMNPQRSTUVWXYZ",
         {"$@", "$@@", "%站", "%路", "%", "%东", "京&·#####", "粤&·####警", "沪&#####", "&###路", "##路", "夜##路",
          "&&####", "%-%", "&#####@", "%(%)"}},
        {"Chinese traditional",
         true,
         {"偉", "芳", "娜", "敏", "靜", "麗", "強", "磊", "軍", "洋", "勇", "豔",
          "傑", "娟", "濤", "明", "超", "國", "華", "龍", "鳳", "瑋", "錦", "聰"},
         {"王", "李", "張", "劉", "陳", "楊", "黃", "趙", "周", "吳", "徐",   "孫", "胡",
          "朱", "高", "林", "何", "郭", "馬", "羅", "鄭", "謝", "韓", "歐陽", "竇"},
         {"臺北", "高雄", "臺中", "新竹", "基隆", "桃園", "車站", "國際機場", "中華路", "忠孝東路", "龍山寺", "淡水",
          "板橋", "圓山", "捷運站", "醫院", "學校"},
         "ABCDEFGHJKLMNPRSTUVWXYZ",
         {"$@", "$@@", "%站", "%路", "%", "&&&-####", "###路", "%-%", "%(%)"}},
    };
    return groups;
}

std::string InGbk(std::string_view text) {
    // Empty when the conversion gives no value; `main` leaves such a text out of the counts.
    return ByIconv(text, "UTF-8", "GBK").value_or("");
}

/// Each character of a UTF-8 text, as a piece of UTF-8.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        // Starts at 1, so that the loop moves on even at a stray continuation byte.
        std::size_t length = 1;
        // The bytes after the first of a UTF-8 character have the form 10xxxxxx. "Ж" is D0 96, and
        // 96 & C0 is 80, so the second byte joins the first; an ASCII letter or the start of
        // another character ends the piece.
        while (at + length < text.size() && (text[at + length] & 0xC0) == 0x80) {
            ++length;
        }
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

std::string Generate(const SGroup& group, std::mt19937& random) {
    // Takes the remainder itself instead of using a standard distribution, whose results may
    // differ between libraries. The output of `std::mt19937` is fixed by the standard, so a seed
    // gives the same texts everywhere.
    const auto pick = [&](const auto& list) { return std::string(list[random() % list.size()]); };
    const std::vector<std::string> letters = Characters(group.plateLetters);
    const std::string pattern = pick(group.patterns);
    std::string text;
    // Goes through bytes, not characters. That is enough, because the five marks are ASCII and
    // never occur inside a longer UTF-8 character, whose bytes are copied one after another by the
    // default case. So "ул. %, #" may become "ул. Мира, 7". A mark cannot stand for itself in a
    // pattern.
    for (const char piece : pattern) {
        switch (piece) {
            case '@':
                text += pick(group.first);
                break;
            case '$':
                text += pick(group.second);
                break;
            case '%':
                text += pick(group.places);
                break;
            case '&':
                // Adds a whole character, which may be several bytes.
                text += letters[random() % letters.size()];
                break;
            case '#':
                text += static_cast<char>('0' + random() % 10);
                break;
            default:
                text += piece;
        }
    }
    return text;
}

/// A text as a field of fewer bytes than it needs holds it, and the whole characters that fit.
struct SField {
    std::string bytes;
    std::string expected;
};

// Encodes the text character by character, first to learn its full size and then to see which
// characters end within the field. "北京" is four bytes in GBK: with one missing, the field holds
// three bytes and "北" is expected; with two missing, it holds just the two bytes of "北", and the
// same is expected.
SField Cut(const std::string& text, bool gbk, std::size_t missing) {
    SField field;
    std::string encoded;
    for (const std::string& character : Characters(text)) {
        encoded += gbk ? InGbk(character) : character;
    }
    // The sizes are unsigned, so a text no longer than `missing` must be caught here; it gives an
    // empty field instead of a huge size.
    const std::size_t size = encoded.size() > missing ? encoded.size() - missing : 0;
    std::string bytes;
    for (const std::string& character : Characters(text)) {
        const std::string piece = gbk ? InGbk(character) : character;
        if (bytes.size() + piece.size() <= size) {
            field.expected += character;
        }
        // Grows even by a character that did not fit, so that no later one is taken in its place.
        // With room for 3 bytes, "abéc" must give "ab": if "é" were left out of `bytes`, the "c"
        // would seem to fit.
        bytes += piece;
    }
    // Cuts by bytes, so the field may end with the first part of a character that `expected`
    // lacks.
    field.bytes = bytes.substr(0, size);
    return field;
}

// The tally of one group in one form, with the first few texts that were read wrong.
struct SCount {
    int read = 0;
    int wrong = 0;
    std::vector<std::string> examples;

    void Add(bool right, const std::string& expected, const std::string& got, std::string_view bytes) {
        ++read;
        if (!right) {
            ++wrong;
            // The first four are kept whether or not they will be printed, which bounds the output
            // of a group that is often read wrong.
            if (examples.size() < 4) {
                std::string hex;
                for (const char byte : bytes) {
                    // The cast gives a value from 0 to 255 whether or not `char` is signed, so
                    // each byte prints as two digits.
                    hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
                }
                examples.push_back(expected + " → " + got + " (" + hex + ")");
            }
        }
    }
};

// The headings of the columns and also the keys under which `main` counts. They must match the
// strings there to the letter: a key that differs would create an empty tally and print as 0.00 %.
constexpr const char* kForms[] = {"whole", "cut", "INI value", "INI file", "INI cut"};

}  // namespace

int main(int argc, char** argv) {
    // Looks at the first argument alone; anything else there is ignored without a message.
    const bool showWrong = argc > 1 && std::strcmp(argv[1], "--wrong") == 0;
    constexpr int kTexts = 3000;
    constexpr int kLinesOfAFile = 12;
    // The fixed seed makes every run read the same texts, so a changed rate comes from the readers
    // or the table and not from chance.
    std::mt19937 random(32);
    fmt::print("| group | texts |");
    for (const char* form : kForms) {
        fmt::print(" {} |", form);
    }
    // The rule under the headings needs a cell for each column: two here for the group and its
    // texts, then one for each form.
    fmt::print("\n|---|---|");
    for ([[maybe_unused]] const char* form : kForms) {
        fmt::print("---|");
    }
    fmt::print("\n");
    for (const SGroup& group : Groups()) {
        std::map<std::string, SCount> counts;
        const TemporaryFolder folder;
        std::vector<std::string> texts;
        // All texts are made before any is read, because the INI file below also needs the eleven
        // that follow the current one.
        for (int index = 0; index < kTexts; ++index) {
            texts.push_back(Generate(group, random));
        }
        const auto encode = [&](const std::string& text) { return group.gbk ? InGbk(text) : text; };
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const std::string& text = texts[index];
            const std::string bytes = encode(text);
            // A text that could not be converted has no bytes to read, so it counts neither as
            // right nor as wrong.
            if (bytes.empty()) {
                continue;
            }
            const std::string whole = DecodeText(bytes).Str();
            counts["whole"].Add(whole == text, text, whole, bytes);
            // Cuts one byte and two bytes in turn. In GBK the first splits a last Chinese
            // character and the second removes it whole, so both kinds of ending are met.
            const SField field = Cut(text, group.gbk, 1 + index % 2);
            // Tells the reader that the text filled its field, so that its end may be a broken
            // character. The whole texts above are decoded without this.
            const std::string cut = DecodeText(field.bytes, {}, ETextEnd::kFull).Str();
            counts["cut"].Add(cut == field.expected, field.expected, cut, field.bytes);

            // The lines before the name are plain ASCII, so the bytes of the name are all that the
            // encoding can be told from.
            const std::string head = "[config]\r\nIP=10.0.0.5\r\nPort=6605\r\nName=";
            // Both INI readers: a value is read wrong when either reads it so.
            const std::optional<CString> value = CIniDocument(head + bytes + "\r\n").Get("config", "Name");
            // This reader takes a path and not a text, so the same content goes through a file,
            // which is written anew for each text.
            const CString plain =
                CPlainIniFile(folder.Write("names.ini", head + bytes + "\r\n")).GetData("config", "Name", "");
            const bool bothRight = value && value->Str() == text && plain.Str() == text;
            // An example shows what both readers gave, with a slash between, since either may be
            // the one that was wrong.
            counts["INI value"].Add(bothRight, text, value.value_or("").Str() + " / " + plain.Str(), bytes);
            // A value is read without the blanks at its ends.
            const std::string trimmed = field.expected.substr(0, field.expected.find_last_not_of(' ') + 1);
            const std::optional<CString> cutValue = CIniDocument(head + field.bytes + "\r\n").Get("config", "Name");
            // "Linka 123 Ž" cut by one byte ends in half a letter; the characters that fit are
            // "Linka 123 " and the value to expect is "Linka 123". When nothing but blanks fits,
            // the search finds no position, and adding 1 to that wraps to 0, which gives an empty
            // text.
            counts["INI cut"].Add(cutValue && cutValue->Str() == trimmed, trimmed, cutValue.value_or("").Str(),
                                  field.bytes);
            // Each twelfth text starts a file of twelve, 250 files for 3000 texts. The second
            // condition keeps `texts[index + line]` in range should the number of texts stop being
            // a multiple of twelve.
            if (index % kLinesOfAFile == 0 && index + kLinesOfAFile <= texts.size()) {
                std::string file = "[config]\r\n";
                for (std::size_t line = 0; line < kLinesOfAFile; ++line) {
                    // The keys are the numbers 0 to 11, by which the values are asked for below.
                    // Here a reader has twelve names to judge the encoding by, where the single
                    // value above has one.
                    file += fmt::format("{}=", line) + encode(texts[index + line]) + "\r\n";
                }
                const CIniDocument document(file);
                for (std::size_t line = 0; line < kLinesOfAFile; ++line) {
                    const std::optional<CString> read = document.Get("config", std::to_string(line));
                    counts["INI file"].Add(read && read->Str() == texts[index + line], texts[index + line],
                                           read.value_or("").Str(), encode(texts[index + line]));
                }
            }
        }
        // The number of texts is that of the whole form, without those skipped for having no
        // bytes.
        fmt::print("| {}{} | {} |", group.name, group.gbk ? " (GBK)" : "", counts["whole"].read);
        for (const char* form : kForms) {
            const SCount& count = counts[form];
            // A form without any reading prints 0.00 and does not divide by zero. Three wrong of
            // 3000 print as 0.10 %.
            fmt::print(" {:.2f} % |", count.read == 0 ? 0.0 : 100.0 * count.wrong / count.read);
        }
        fmt::print("\n");
        for (const char* form : kForms) {
            // Without the option the loop runs over an empty list and prints nothing.
            for (const std::string& example : showWrong ? counts[form].examples : std::vector<std::string>()) {
                fmt::print("    {} {}: {}\n", group.name, form, example);
            }
        }
    }
    // The rates do not affect the exit status; they are there to be read and compared.
    return 0;
}
