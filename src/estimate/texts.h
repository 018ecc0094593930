#pragma once
// The Russian texts of the layout, the plan and the estimate, UTF-8, in one place beside the
// material catalogue. (The calculation's own texts stay in calculator/texts.h.)

#include <string_view>

namespace estimate::texts {

// ---- the layout's refusal of a room ---------------------------------------------------------

inline constexpr std::string_view LengthSubject = "Длина потолка";
inline constexpr std::string_view WidthSubject = "Ширина потолка";
inline constexpr std::string_view Empty = " не задана.";
inline constexpr std::string_view NotANumber = " не является числом.";
inline constexpr std::string_view NotPositive = " должна быть больше нуля.";
inline constexpr std::string_view TooSmall = " меньше 0.3 м.";
inline constexpr std::string_view TooLarge = " больше 200 м: размеры вводятся в метрах, не в миллиметрах.";
// Before the refusal, lowered: "Раскладка не построена: длина потолка …".
inline constexpr std::string_view NoLayout = "Раскладка не построена: ";
// A side not above zero leaves nothing to estimate: in the estimate, and in the window's box.
inline constexpr std::string_view EstimateNotMade = "Смета не составляется: ";
inline constexpr std::string_view EstimateNotMadeBox = "Смета не составлена: ";

// ---- the refusal of an outline (walls numbered from 1) -----------------------------------------

inline constexpr std::string_view OutlineTooFewWalls = "В контуре меньше четырёх стен.";
inline constexpr std::string_view OutlineTooManyWalls = "В контуре больше 64 стен.";
inline constexpr std::string_view OutlineWallTooShort = "Стена %1 длиной %2 м короче 0.3 м.";
// A template's sizes that leave a wall nothing: "Стена 5 при таких размерах не получается …".
inline constexpr std::string_view OutlineWallMissing =
    "Стена %1 при таких размерах не получается: ей нужно не меньше 0.3 м.";
inline constexpr std::string_view OutlineWallTooLong = "Стена %1 длиной %2 м длиннее 200 м.";
inline constexpr std::string_view OutlineNotRightAngled =
    "Стена %1 идёт не вдоль длины (X) и не вдоль ширины (Y): все углы контура должны быть прямыми.";
inline constexpr std::string_view OutlineCannotClose =
    "Повороты стен не замыкают контур: левых поворотов должно быть на четыре больше, чем правых, "
    "или на четыре меньше (при нечётном числе стен так не бывает).";
// "Контур не замыкается: конец последней стены не попадает в начало первой — промах 35 мм по
// длине (X) в сторону меньших X и 10 мм по ширине (Y) в сторону больших Y; допускается до 20 мм."
inline constexpr std::string_view OutlineMismatch =
    "Контур не замыкается: конец последней стены не попадает в начало первой — промах %1; "
    "допускается до 20 мм.";
inline constexpr std::string_view OutlineMissX = "%1 мм по длине (X) в сторону %2 X";
inline constexpr std::string_view OutlineMissY = "%1 мм по ширине (Y) в сторону %2 Y";
inline constexpr std::string_view OutlineMissAnd = " и ";
inline constexpr std::string_view OutlineTowardsSmaller = "меньших";
inline constexpr std::string_view OutlineTowardsLarger = "больших";
inline constexpr std::string_view OutlineCrossing = "Стены %1 и %2 пересекаются или касаются.";
inline constexpr std::string_view OutlineTooLarge = "Контур больше 200 м по длине (X) или по ширине (Y).";

// ---- the estimate ---------------------------------------------------------------------------

inline constexpr std::string_view EstimateTitle = "Смета материалов: потолок П113";
inline constexpr std::string_view PlanPageHeading = " — план каркаса";
inline constexpr std::string_view ListsPageHeading = " — разбивка и раскрой";
inline constexpr std::string_view Continued = " (продолжение)";
inline constexpr std::string_view PageOf = "Страница %1 из %2";
inline constexpr std::string_view Dash = "—";  // nothing chosen, nothing counted

// Why the two columns differ and which one to buy: under the estimate's table, in the plan
// window's help and its column headers' tooltips.
inline constexpr std::string_view NormVersusLayoutNote =
    "По норме — средний расход системы на 1 кв.м для быстрой прикидки (профили в хлыстах по 3 м). "
    "По раскладке — сколько возьмёт именно это помещение целыми хлыстами и листами с учётом "
    "обрезков. Покупайте по раскладке и добавьте запас на мелкие детали.";
inline constexpr std::string_view ListsLeftOut =
    "Разбивка и раскрой заняли бы больше %1 страниц и не печатаются: полные списки "
    "сохраняются в файлы CSV из окна «План» и выводятся командой "
    "ceilcalc-cli --layout --format json.";

// ---- the estimate of a job of several rooms ------------------------------------------------

// The running heading with the job's name: "Смета материалов: потолок П113 — Квартира на Садовой".
inline constexpr std::string_view JobNameSeparator = " — ";
// A room's section: "2. Кухня", or "Помещение 2" for a room without a name.
inline constexpr std::string_view JobRoomHeading = "%1. %2";
inline constexpr std::string_view JobRoomUnnamed = "Помещение %1";
// An outline's facts in place of the rectangle's sides.
inline constexpr std::string_view JobOutlineFacts = "Контур: стен %1, габариты %2 × %3 м";
inline constexpr std::string_view JobTotalsHeading = "Итого по объекту";
inline constexpr std::string_view JobTotalsFacts = "Помещений: %1, площадь: %2 кв.м., периметр: %3 пог.м.";
inline constexpr std::string_view JobRoomsLeftOut = "Не вошли в итог (контур или размеры не приняты): %1.";
inline constexpr std::string_view JobBarsNote =
    "Профили по раскладке раскроены на весь объект вместе: обрезки одного помещения идут в другое, "
    "поэтому хлыстов в итоге может быть меньше, чем в сумме по помещениям.";
inline constexpr std::string_view JobListsNote =
    "Разбивка и раскрой печатаются в смете одного помещения; для каждого помещения объекта их "
    "показывает окно «План» и сохраняют файлы CSV.";
// Under a room's table in the job's printed estimate, where the rooms' sums do not add up to the
// job's: packs, bars and sheets are bought once for the whole job.
inline constexpr std::string_view JobRoomMoneyNote =
    "Сумма помещения — если покупать только для него. Упаковки, хлысты и листы объекта покупаются "
    "один раз на все помещения, поэтому суммы помещений не складываются: что купить и сколько это "
    "стоит — в разделе «Итого по объекту».";
inline constexpr std::string_view JobNothingToEstimate =
    "Смета объекта не составляется: ни одного помещения с принятыми размерами.";

// The room's sides in the running heading: "5 × 4 м".
inline constexpr std::string_view RoomSides = "%1 × %2 м";
// The room's facts on the first page.
inline constexpr std::string_view Sides = "Длина: %1 м, ширина: %2 м";
inline constexpr std::string_view AreaAndPerimeter = "Площадь: %1 кв.м., периметр: %2 пог.м.";
inline constexpr std::string_view FrameCell = "Ячейка каркаса: %1";
inline constexpr std::string_view BaseAndDistance = "Базовый потолок: %1, расстояние до него: %2";

// The table's headers.
inline constexpr std::string_view MaterialColumn = "Материал";
inline constexpr std::string_view NormColumn = "Норма";
inline constexpr std::string_view UnitColumn = "Ед.";
inline constexpr std::string_view ByNormColumn = "По норме";
inline constexpr std::string_view ByLayoutColumn = "По раскладке";
inline constexpr std::string_view DifferenceColumn = "Разница";

// A count of bars of another length than the other column's: "20 × 3000 мм"; a difference in
// metres: "-8 пог.м".
inline constexpr std::string_view BarsCell = " × %1 мм";
inline constexpr std::string_view RunningMetres = " пог.м";

// The layout's summary.
inline constexpr std::string_view AlongLength = "вдоль длины";
inline constexpr std::string_view AlongWidth = "вдоль ширины";
inline constexpr std::string_view SpringHangers = "пружинные";
inline constexpr std::string_view DirectHangers = "прямые";
inline constexpr std::string_view LayoutLine =
    "Раскладка: профили ПП %1 через %2 мм, ряды через %3 мм, подвесы %5 не реже %4 мм.";
// A room at most a band across, where the c-grid has no main: why it has a main or hangers, or none.
inline constexpr std::string_view RowsWallToWallLine =
    "Без основного профиля: ряды ПП от стены до стены в направляющих, пролёт %1 мм не больше шага "
    "подвесов %2 мм, подвесы не нужны.";
inline constexpr std::string_view RowsTooNarrowLine =
    "Без основного профиля: ряды ПП от стены до стены в направляющих, пролёт %1 мм; основному профилю "
    "нужно не меньше %2 мм между стенами, подвесов нет.";
inline constexpr std::string_view MiddleMainLine =
    "Основной профиль по середине: ряд ПП от стены до стены был бы длиннее шага подвесов (%1 мм больше "
    "%2 мм).";
// "Профиль ПП 60x27: 19 шт. по 3000 мм, в деле 49.26 пог.м., отходы 13.6 %"
inline constexpr std::string_view BarsLine = "%1: %2 шт. по %3 мм, в деле %4 пог.м., отходы %5 %";
inline constexpr std::string_view SheetsLine = "Листы: %1 шт., отходы %2 %";
inline constexpr std::string_view SheetsNetLine = "Листы: %1 шт., в деле %2 кв.м., отходы %3 %";
inline constexpr std::string_view RodsLine = "Тяги подвесов: %1 шт. по %2 мм";
inline constexpr std::string_view RodsWanted = "Тяги подвесов: укажите расстояние до каркаса, чтобы подобрать их длину";

// The command-line tool's table with the layout (its lines fit 80 columns).
inline constexpr std::string_view ByLayoutHeader = "По раскладке";
inline constexpr std::string_view TableLayoutLine = "Раскладка: профили ПП вдоль %1%2 через %3 мм,";
inline constexpr std::string_view TableLengthWord = "длины";
inline constexpr std::string_view TableWidthWord = "ширины";
inline constexpr std::string_view TableAutoChosen = " (выбрано автоматически)";
inline constexpr std::string_view TableRowsLine = "ряды через %1 мм, подвесы %2 не реже %3 мм, профили по %4 мм.";

// ---- the price list and the purchase --------------------------------------------------------

// The sale units as the window's price list names them; a price file may use these words (any
// case, the point optional) as well as its own.
inline constexpr std::string_view UnitSheet = "лист";
inline constexpr std::string_view UnitBar = "хлыст";
inline constexpr std::string_view UnitPiece = "шт.";
inline constexpr std::string_view UnitPack = "упаковка";
inline constexpr std::string_view UnitPackShort = "уп.";
// The price file's header in Russian: the columns key, unit, pack, reserve, price.
inline constexpr std::string_view PriceHeaderKey = "материал";
inline constexpr std::string_view PriceHeaderUnit = "единица";
inline constexpr std::string_view PriceHeaderPack = "упаковка";
inline constexpr std::string_view PriceHeaderReserve = "запас";
inline constexpr std::string_view PriceHeaderPrice = "цена";
// The rows whose name the form fills in only after a choice, until then.
inline constexpr std::string_view HangerPlaceholder = "Подвес";
inline constexpr std::string_view AnchorPlaceholder = "Анкер";

// A fault of a price file: where, then what.
inline constexpr std::string_view PriceFileLine = "Файл цен «%1», строка %2: ";
inline constexpr std::string_view PriceFile = "Файл цен «%1»: ";
inline constexpr std::string_view PriceBadHeader = "первая строка должна быть заголовком key,unit,pack,reserve,price.";
inline constexpr std::string_view PriceWrongCellCount = "в строке должно быть пять ячеек, а их %1.";
inline constexpr std::string_view PriceUnknownKey = "неизвестный материал «%1».";
inline constexpr std::string_view PriceAmbiguousName =
    "название «%1» подходит нескольким материалам — напишите его полностью.";
inline constexpr std::string_view PriceDuplicateKey = "материал «%1» указан второй раз.";
inline constexpr std::string_view PriceUnknownUnit =
    "единица продажи «%1» не подходит материалу: листы — sheet или pack, профили — bar или pack, "
    "остальное — piece или pack.";
inline constexpr std::string_view PriceBadPack =
    "упаковка «%1» — не целое число от 1 до 1000000 (для sheet, bar и piece — только 1).";
inline constexpr std::string_view PriceBadReserve =
    "запас «%1» — не число процентов от 0 до 100 (не больше двух знаков после запятой).";
inline constexpr std::string_view PriceBadPrice =
    "цена «%1» — не сумма в рублях (не больше двух знаков после запятой: 123.45 или 123,45).";
inline constexpr std::string_view PriceTooLarge = "файл больше, чем бывает список цен (1 МБ, 1000 строк).";

// ---- the project file -----------------------------------------------------------------------

// Why a project file is not opened: one sentence, naming the field's JSON path where there is one.
inline constexpr std::string_view ProjectTooLarge = "Файл больше, чем бывает файл проекта (4 МБ).";
inline constexpr std::string_view ProjectNotJson = "Файл повреждён: строка %1, позиция %2 — %3.";
inline constexpr std::string_view ProjectNotAProject = "Это не файл проекта ceilcalc: в нём нет поля \"format\": \"ceilcalc-project\".";
inline constexpr std::string_view ProjectNewerVersion =
    "Файл сохранён более новой версией программы (версия файла %1, эта программа читает версию 1): "
    "обновите ceilcalc.";
inline constexpr std::string_view ProjectMissing = "В файле нет обязательного поля %1.";
inline constexpr std::string_view ProjectWrongType = "Поле %1 должно быть %2.";
inline constexpr std::string_view ProjectBadValue = "Поле %1: значение «%2» не подходит — %3.";
inline constexpr std::string_view ProjectRoomCount = "В проекте %1 помещений, а должно быть от 1 до 1000.";
inline constexpr std::string_view ProjectUnknownMaterial = "Поле %1: неизвестный материал «%2».";
inline constexpr std::string_view ProjectBadOutline = "Контур помещения «%1» (поле %2) не принят: %3";
inline constexpr std::string_view ProjectCannotRead = "Файл не прочитан: %1.";
inline constexpr std::string_view ReadNoFile = "такого файла нет";
inline constexpr std::string_view ReadNoRight = "нет прав на чтение этого файла";
inline constexpr std::string_view ReadFolder = "под этим именем папка, а не файл";
inline constexpr std::string_view ReadDiskError = "ошибка чтения диска";
inline constexpr std::string_view ReadFailed = "ошибка чтения";
// What a field of the wrong type should be.
inline constexpr std::string_view ProjectString = "строкой";
inline constexpr std::string_view ProjectNumber = "числом";
inline constexpr std::string_view ProjectArray = "списком [...]";
inline constexpr std::string_view ProjectObject = "объектом {...}";
// Where the text is not JSON.
inline constexpr std::string_view JsonNotUtf8 = "текст не в кодировке UTF-8";
inline constexpr std::string_view JsonUnexpectedEnd = "файл обрывается на середине";
inline constexpr std::string_view JsonUnexpectedChar = "здесь не может стоять этот знак";
inline constexpr std::string_view JsonControlInString = "управляющий знак внутри строки";
inline constexpr std::string_view JsonBadEscape = "неверная последовательность после «\\»";
inline constexpr std::string_view JsonBadNumber = "неверно записано число";
inline constexpr std::string_view JsonTooDeep = "вложенность глубже 64 уровней";
inline constexpr std::string_view JsonDuplicateKey = "поле указано второй раз";
inline constexpr std::string_view JsonTrailingText = "лишний текст после конца данных";
// What each field takes.
inline constexpr std::string_view ProjectVersionTakes = "нужно целое число не меньше 1";
inline constexpr std::string_view ProjectNameTakes = "имя не длиннее 200 знаков";
inline constexpr std::string_view ProjectTextTakes = "текст не длиннее 1000 байт";
inline constexpr std::string_view ProjectWallTakes = "нужна длина стены в метрах, число больше нуля";
inline constexpr std::string_view ProjectCornersTakes =
    "нужны углы в метрах по порядку, «X1,Y1 X2,Y2 …», с точкой как десятичным знаком";
inline constexpr std::string_view ProjectChoiceTakes = "допустимо: %1";
inline constexpr std::string_view ProjectOr = " или ";
inline constexpr std::string_view ProjectHangerSpacingTakes = "нужно 0 (по ячейке) или целое от 300 до 1200 мм";
inline constexpr std::string_view ProjectDropTakes = "нужно целое от 0 до %1 мм";
inline constexpr std::string_view ProjectTemplateSizesTakes = "нужно четыре размера в метрах, текстом";
inline constexpr std::string_view ProjectBarTakes = "допустимо: 3000 или 4000 мм";

// What to buy: the cell "К покупке" ("3 уп. × 1000 = 3000 шт.", "20 хл. по 3000 мм", "7 листов").
inline constexpr std::string_view BuyPacks = "%1 уп. × %2 = %3";
inline constexpr std::string_view BuyNoPacks = "0 уп.";
inline constexpr std::string_view BuyPieces = "%1 шт.";
inline constexpr std::string_view BuyBars = "%1 хл. по %2 мм";
inline constexpr std::string_view BuySheetOne = "%1 лист";     // 1, 21, 31 …
inline constexpr std::string_view BuySheetFew = "%1 листа";    // 2–4, 22–24 …
inline constexpr std::string_view BuySheetMany = "%1 листов";  // 0, 5–20, 25–30 …
// The columns and the lines under them.
inline constexpr std::string_view BuyColumn = "К покупке";
inline constexpr std::string_view PriceColumn = "Цена";
inline constexpr std::string_view CostColumn = "Сумма";
inline constexpr std::string_view TotalLine = "Итого: %1";
inline constexpr std::string_view TotalName = "Итого";
inline constexpr std::string_view UnpricedLine = "Без цены: %1 из %2 материалов.";
// The total row's cell under "К покупке": how many materials have no price.
inline constexpr std::string_view UnpricedCell = "без цены: %1";
// The command-line tool's purchase under its table; the amounts' columns name the currency in
// the header, so that the lines stay within 80 columns.
inline constexpr std::string_view PurchaseByLayout = "К покупке по раскладке:";
inline constexpr std::string_view PurchaseByNorm = "К покупке по норме:";
inline constexpr std::string_view PriceColumnRoubles = "Цена, ₽";
inline constexpr std::string_view CostColumnRoubles = "Сумма, ₽";

// ---- the job of several rooms ---------------------------------------------------------------

inline constexpr std::string_view JobHeading = "Объект: %1, %2";  // name, date
inline constexpr std::string_view RoomHeading = "== %1: площадь %2 кв.м., периметр %3 пог.м. ==";
inline constexpr std::string_view RoomCorners = "Углы, м: %1";
inline constexpr std::string_view RoomRefused = "== %1: не рассчитано: %2 ==";
inline constexpr std::string_view JobTotalHeading =
    "== Итого по объекту: помещений %1, площадь %2 кв.м., периметр %3 пог.м. ==";
inline constexpr std::string_view WallEmpty = "Стена %1: длина не задана.";
inline constexpr std::string_view WallNotANumber = "Стена %1: «%2» не является числом.";
inline constexpr std::string_view WallNotPositive = "Стена %1: длина %2 должна быть больше нуля.";
inline constexpr std::string_view CornersRefused = "Углы «%1» не прочитаны.";
inline constexpr std::string_view CornersToEnter =
    "Углы не заданы: введите их по порядку обхода комнаты, X,Y в метрах.";

// ---- the room editor: a template's sizes and the walls' closing ----------------------------

inline constexpr std::string_view TemplateLength = "Длина";
inline constexpr std::string_view TemplateWidth = "Ширина";
inline constexpr std::string_view TemplateCutAlongLength = "Вырез вдоль длины";
inline constexpr std::string_view TemplateCutAlongWidth = "Вырез вдоль ширины";
inline constexpr std::string_view TemplateBarLength = "Длина перекладины";
inline constexpr std::string_view TemplateBarWidth = "Ширина перекладины";
inline constexpr std::string_view TemplateStemWidth = "Ширина ножки";
inline constexpr std::string_view TemplateStemLength = "Длина ножки";
inline constexpr std::string_view TemplateNotchWidth = "Ширина выреза";
inline constexpr std::string_view TemplateNotchDepth = "Глубина выреза";
// "Введите размеры: длина, ширина, вырез вдоль длины и вырез вдоль ширины."
inline constexpr std::string_view TemplateSizesToEnter = "Введите размеры: %1.";
inline constexpr std::string_view TemplateSizesAnd = " и ";
inline constexpr std::string_view TemplateSizeToEnter = "Введите: %1.";
inline constexpr std::string_view TemplateSizeNotANumber = "%1: «%2» — не число.";
inline constexpr std::string_view WallsToEnter =
    "Введите длины стен по порядку обхода комнаты: тогда будет видно, замкнут ли контур.";
inline constexpr std::string_view WallToEnter = "Введите длину стены %1: тогда будет видно, замкнут ли контур.";
inline constexpr std::string_view WallsClosed = "Последняя стена приходит в начало первой: контур замкнут.";
inline constexpr std::string_view WallsEnd =
    "Последняя стена кончается в %1 мм по длине и %2 мм по ширине от начала первой.";
// Within the tape's error: the outline takes it up silently.
inline constexpr std::string_view WallsEndTaken =
    "Последняя стена кончается в %1 мм по длине и %2 мм по ширине от начала первой: расхождение "
    "взято последней стеной.";
inline constexpr std::string_view JobTotalRoom = "Итого по объекту";  // the CSV's room column

// ---- the plan -------------------------------------------------------------------------------

// The parts, as the legend and the tooltips name them.
inline constexpr std::string_view kPartSheet = "Лист гипсокартонный";
inline constexpr std::string_view kPartGuide = "Профиль ПН 28x27 по стенам";
inline constexpr std::string_view kPartMain = "Профиль ПП 60x27 основной";
inline constexpr std::string_view kPartInsert = "Вставка ПП 60x27 несущего ряда";
inline constexpr std::string_view kPartConnector = "Соединитель одноуровневый";
inline constexpr std::string_view kPartHanger = "Подвес";
inline constexpr std::string_view kPartJoint = "Удлинитель";
inline constexpr std::string_view kPartCutLine = "Линия реза листа";
inline constexpr std::string_view kPartRoom = "Контур помещения";
inline constexpr std::string_view kPartDowel = "Дюбель-гвоздь";
// Followed by the start walls' letters: "Угол отсчёта (стены А и Г)".
inline constexpr std::string_view kPartOrigin = "Угол отсчёта (стены ";
inline constexpr std::string_view kPartOriginAnd = " и ";
// On an outline, whose walls are numbered.
inline constexpr std::string_view kPartOriginOutline = "Угол отсчёта (x = 0, y = 0)";

// The tooltips: "Подвес прямой (М2): x = 1.2 м, y = 0.6 м", "Профиль … П3: 2400 мм, от … до …,
// хлыст № 2", "Лист гипсокартонный № 1, деталь Л1: кусок 2500 × 1200 мм".
inline constexpr std::string_view kHangerSpring = " с тягой";
inline constexpr std::string_view kHangerDirect = " прямой";
inline constexpr std::string_view kAtX = "x = ";
inline constexpr std::string_view kAtY = " м, y = ";
inline constexpr std::string_view kMetresUnit = " м";
inline constexpr std::string_view kMillimetresUnit = " мм";
inline constexpr std::string_view kPieceFrom = " мм, от ";
inline constexpr std::string_view kPieceTo = " до ";
inline constexpr std::string_view kPieceBar = ", хлыст № ";
inline constexpr std::string_view kSheetNumber = " № ";
inline constexpr std::string_view kSheetPiece = ", деталь ";
inline constexpr std::string_view kSheetCut = ": кусок ";
inline constexpr std::string_view kTimes = " × ";

// The scale bar's label.
inline constexpr std::string_view kScale = "Масштаб";

// A plan file's title: the heading, then the settings.
inline constexpr std::string_view kPlanFileTitle = "План каркаса";
inline constexpr std::string_view kTitleHeading = "План каркаса потолка П113: помещение ";
inline constexpr std::string_view kTitleCell = " м, ячейка ";
// A room of another outline: "контур 6 × 4 м, 20.25 кв.м, ячейка 1200x500 мм" (its bounds and area).
inline constexpr std::string_view kTitleOutline = "контур %1 × %2 м, %3 кв.м, ячейка %4x%5 мм";
inline constexpr std::string_view kTitleBase = "Базовый потолок: ";
inline constexpr std::string_view kTitleDistance = ", расстояние до него: ";
inline constexpr std::string_view kTitleMains = ". Профили ПП ";
inline constexpr std::string_view kTitleEvery = " через ";
inline constexpr std::string_view kTitleRows = " мм, ряды через ";
inline constexpr std::string_view kTitleHangers = " мм, ";
inline constexpr std::string_view kTitleNoFarther = " не реже ";
inline constexpr std::string_view kTitleBars = " мм, хлысты по ";
inline constexpr std::string_view kTitleEnd = " мм. Размеры в мм от угла отсчёта.";
inline constexpr std::string_view kBaseConcrete = "бетон";
inline constexpr std::string_view kBaseWood = "дерево";
inline constexpr std::string_view kBaseNone = "не выбран";
inline constexpr std::string_view kDistanceNear = "меньше 120 мм";
inline constexpr std::string_view kDistanceFar = "больше 120 мм";
inline constexpr std::string_view kDistanceNone = "не выбрано";
inline constexpr std::string_view kAlongWidth = "вдоль ширины";
inline constexpr std::string_view kAlongLength = "вдоль длины";
inline constexpr std::string_view kHangersSpring = "подвесы с тягой";
inline constexpr std::string_view kHangersDirect = "подвесы прямые";

}  // namespace estimate::texts
