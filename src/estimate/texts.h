#pragma once
// The Russian texts of the layout, the plan and the estimate, UTF-8, in one place beside the
// material catalogue. (The calculation's own texts stay in calculator/texts.h.)

#include <string_view>

namespace estimate::texts {

// ---- the estimate ---------------------------------------------------------------------------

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
