#pragma once
// docs/prices.example.csv as a spreadsheet in a Russian locale saves it: semicolons, decimal
// commas, code page 1251, the header, the units and the materials in the window's words, the
// columns in another order, a pack split into thousands by a no-break space.

#include <string>

#include "scheme/cp1251.h"

namespace estimate::testing {

inline std::string spreadsheetPrices() {
    return scheme::utf8ToCp1251(
        "Материал;Цена;Единица;Упаковка;Запас\r\n"
        "Лист гипсокартонный 1200\u0445" "2500\u0445" "12,5 мм.;450,00;лист;1;0\r\n"  // the Cyrillic х
        "профиль пп 60x27;210,50;Хлыст;1;0 %\r\n"
        "Профиль ПН 28x27 ;180;хлыст;1;\r\n"
        "Удлинитель профилей ПП 60x27;12;шт.;1;0\r\n"
        "\"Соединитель профилей одноуровневый\";9,5;ШТ;1;0\r\n"
        "Подвес;14,00;шт;1;0\r\n"
        "Саморез 25 мм.;650,00;уп.;1\u00A0000;0\r\n"
        "Саморез 9 мм;\"520,00\";упаковка;1000;0\r\n"
        "Анкер;480;уп;100;0\r\n"
        "Дюбель-гвоздь забивной RDK 6/40;390,00;Упаковка;100;0,0\r\n");
}

}  // namespace estimate::testing
