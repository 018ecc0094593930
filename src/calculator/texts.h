#pragma once
// Every Russian text of the program, in UTF-8 as written here; the network converts them to
// code page 1251 when it is built. Blanks at the ends belong to the texts.

#include <string_view>

namespace calculator::texts {

// Heading and inputs
inline constexpr std::string_view Title = "Калькулятор материала для потолка из гипсокартона П113";
inline constexpr std::string_view Prompt = "Для расчёта, ПОСЛЕДОВАТЕЛЬНО заполните ВСЕ данные о потолке !";
inline constexpr std::string_view LengthCaption = "1. Длина ";
inline constexpr std::string_view WidthCaption = "2. Ширина ";
inline constexpr std::string_view FrameCaption = "3. Размер ячейки каркаса ";
inline constexpr std::string_view BaseMaterialCaption = "4. Материал базового потолка ";
inline constexpr std::string_view DistanceCaption = "5. Расстояние до базового потолка ";
inline constexpr std::string_view Metres = "м.";
inline constexpr std::string_view StandardFrame = "1200x500 мм.";
inline constexpr std::string_view ReinforcedFrame = "600x500 мм.";
inline constexpr std::string_view BaseMaterialItems = "\r\n Бетон\r\n Дерево";
inline constexpr std::string_view DistanceItems = "\r\n Меньше 120 мм. \r\n Больше 120 мм. ";

// Buttons
inline constexpr std::string_view InfoCaption = "?";
inline constexpr std::string_view CalculateCaption = "Расчёт!";
inline constexpr std::string_view ExitCaption = "Выход";

// Material table
inline constexpr std::string_view MaterialHeader = "Наименование материала ";
inline constexpr std::string_view QuantityHeader = "Количество (шт.) ";
inline constexpr std::string_view NormHeader = "Расход материала ";
inline constexpr std::string_view Sheet = "Лист гипсокартонный 1200x2500x12,5 мм.";
inline constexpr std::string_view MainProfile = "Профиль ПП 60x27";
inline constexpr std::string_view GuideProfile = "Профиль ПН 28x27";
inline constexpr std::string_view Extension = "Удлинитель профилей ПП 60x27";
inline constexpr std::string_view Connector = "Соединитель профилей одноуровневый";
inline constexpr std::string_view Screw25 = "Саморез 25 мм. ";
inline constexpr std::string_view Screw9 = "Саморез 9 мм. ";
inline constexpr std::string_view DowelNail = "Дюбель-гвоздь забивной RDK 6/40";
inline constexpr std::string_view PerSquareMetre = "шт.на 1 кв.м";
inline constexpr std::string_view PerLinearMetre = "шт.на 1 пог.м";
inline constexpr std::string_view NotYet = "-";

// Results
inline constexpr std::string_view AreaCaption = "Площадь :";
inline constexpr std::string_view AreaUnit = "кв.м.";
inline constexpr std::string_view PerimeterCaption = "Периметр :";
inline constexpr std::string_view PerimeterUnit = "пог.м.";

// Hidden name holders
inline constexpr std::string_view ConcreteAnchor = "Дюбель металлический SMG 6/25";
inline constexpr std::string_view WoodAnchor = "Саморез 55 мм.";
inline constexpr std::string_view DirectHanger = "Подвес прямой";
inline constexpr std::string_view SpringHanger = "Подвес пружинный с тягой";

// Tooltips
inline constexpr std::string_view LengthHint = "Ввод данных о длинне потолка";
inline constexpr std::string_view WidthHint = "Ввод данных о ширине потолка";
inline constexpr std::string_view StandardFrameHint = "Стандартный каркас";
inline constexpr std::string_view ReinforcedFrameHint = "Усиленный каркас";
inline constexpr std::string_view BaseMaterialHint = "Выбор материала базового потолка";
inline constexpr std::string_view DistanceHint = "Выбор приблизительного расстояния до базового потолка";
inline constexpr std::string_view InfoHint = "О вариантах сборки и расчёта";
inline constexpr std::string_view CalculateHint =
    "ВНИМАНИЕ! Перед нажатием кнопки, ВСЕ окна ввода данных должны быть последовательно заполнены!";
inline constexpr std::string_view ExitHint = "Выйти из программы";
inline constexpr std::string_view NormHint = "Ввод нормы расхода материала";

// The information box and the program's own boxes
inline constexpr std::string_view InfoBoxCaption = "Потолок из гипсокартона с металлическим каркасом П113";
inline constexpr std::string_view SchemeInfoText = "Сделано в конструкторе схем.";

// What a screen reader hears of a result shown before the inputs changed
inline constexpr std::string_view StaleResult = "Устарело: данные изменены после расчёта, нажмите «Расчёт!»";
// Beside the results (and their description for a screen reader) after a press with a room but
// the distance list on its empty item; the estimate repeats it.
inline constexpr std::string_view kNoDistanceWarning =
    "Не выбрано расстояние до базового потолка (п. 5): анкеры не посчитаны, тип подвеса не определён.";
// Beside the length or width field after a press that read it as zero or negative.
inline constexpr std::string_view LengthNotPositiveHint = "Длина должна быть больше нуля";
inline constexpr std::string_view WidthNotPositiveHint = "Ширина должна быть больше нуля";
// A side over the largest the layout lays (200 m): millimetres typed as metres, most likely.
inline constexpr std::string_view LengthOverLimitHint = "Длина больше 200 м: введена в мм?";
inline constexpr std::string_view WidthOverLimitHint = "Ширина больше 200 м: введена в мм?";
inline constexpr std::string_view SchemeInfoCaption = "Scheme Info";
inline constexpr std::string_view WindowCaption = "Калькулятор потолка П113";

}  // namespace calculator::texts
