#include "info_text.h"

#include <string_view>

#include "cp1251_strict.h"

namespace resgen {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// Line 20 really ends with LF then CR; the message box shows the same either way.
constexpr std::string_view kLfCr = "\n\r";

struct InfoLine {
    std::string_view text;  // UTF-8, without its trailing blanks
    int trailingBlanks;     // kept apart so that nobody's editor can strip them silently
    std::string_view end;
};

// The text of the information box, one entry per line (the comment gives the line number).
// Double blanks inside lines 1, 10 and 20 are part of the text, and so are the spellings.
constexpr InfoLine kInfoLines[] = {
    // 1
    {"Металлический каркас из потолочного профиля. Основные профили, подвешенные с "
     "использованием  подвесов непосредственно к базовому потолку, и несущие профили, к "
     "которым крепится гипсокартонный лист, расположены в одном уровне.",
     0, kCrLf},
    {"", 0, kCrLf},                                                                        // 2
    {"Стандартный вариант сборки.", 1, kCrLf},                                             // 3
    {"(Размер ячеки 1200 x 500 мм.)", 0, kCrLf},                                           // 4
    {"", 0, kCrLf},                                                                        // 5
    {"- максимальное расстояние между точками крепления каркаса - 1000 мм.", 0, kCrLf},    // 6
    {"- максимальное расстояние между несущими профилями - 500 мм.", 0, kCrLf},            // 7
    {"- максимальное расстояние между основными профилями - 1200 мм.", 0, kCrLf},          // 8
    {"- расстояние между крайним основным профилем и стеной - менее 1200 мм.", 5, kCrLf},  // 9
    // 10
    {"Для расчёта  материала стандартного каркаса,  переключатель \"размер ячейки каркаса\" "
     "должен находиться в положении \"1200 x 500 мм.\" (по умолчанию).",
     0, kCrLf},
    // 11
    {"При этом будут использованны нормы расхода материала согласно информационного листа "
     "П11 (производителя).",
     59, kCrLf},
    {"", 0, kCrLf},                                                                                 // 12
    {"Усиленный вариант сборки.", 1, kCrLf},                                                        // 13
    {"(Размер ячеки 600 x 500 мм.)", 0, kCrLf},                                                     // 14
    {"", 0, kCrLf},                                                                                 // 15
    {"- максимальное расстояние между точками крепления каркаса - 1000 мм.", 0, kCrLf},             // 16
    {"- максимальное расстояние между несущими профилями - 500 мм.", 0, kCrLf},                     // 17
    {"- максимальное расстояние между основными профилями - 600 мм.", 0, kCrLf},                    // 18
    {"- расстояние между крайним основным профилем и стеной - менее 1200 мм.", 4, kCrLf},           // 19
    {"Для расчёта  материала усиленного каркаса, установите переключатель", 1, kLfCr},              // 20
    {"в положение \"600 x 500 мм.\" Норма расхода материала при этом будет увеличена!", 0, kCrLf},  // 21
    {"", 0, kCrLf},                                                                                 // 22
    // 23
    {"Возможно так же использование собственных норм расхода материала. Для этого "
     "небходимо ввести данные в соответствующих окнах. Изменения сохраняться только до "
     "перезапуска программы!",
     0, kCrLf},
    {"", 0, kCrLf},  // 24
    {"", 0, kCrLf},  // 25
    {"", 0, kCrLf},  // 26
    {"", 0, kCrLf},  // 27
};

}  // namespace

std::string infoTextCp1251() {
    std::string utf8;
    for (const InfoLine& line : kInfoLines) {
        utf8 += line.text;
        utf8.append(static_cast<std::size_t>(line.trailingBlanks), ' ');
        utf8 += line.end;
    }
    std::string text = toCp1251Strict(utf8);
    text.push_back('\0');  // the text is read up to its first zero byte
    return text;
}

}  // namespace resgen
