#pragma once
// A small JSON reader (RFC 8259) for the project file: the whole text into a tree, or where and
// why it is not JSON. Toolkit-free, so the window, the command-line tool and the browser read a
// file the same way. Strict where a lenient reader would guess: UTF-8 only, no comments, no
// trailing commas, no NaN or Infinity, a key at most once in an object, and a bounded depth so
// that a hostile file cannot exhaust the stack.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace estimate::jsontree {

inline constexpr int kMaxDepth = 64;  // arrays and objects inside one another

enum class Kind { Null, Boolean, Number, String, Array, Object };

struct Value {
    Kind kind = Kind::Null;
    bool boolean = false;
    // A string's text (UTF-8, escapes resolved), or a number's literal as written ("1.0e3"):
    // the caller decides what a number means, so nothing is lost to a double on the way.
    std::string text;
    std::vector<Value> items;                            // Array
    std::vector<std::pair<std::string, Value>> members;  // Object, in the file's order

    // An object's member, or nothing.
    const Value* find(std::string_view key) const;
};

enum class Problem {
    NotUtf8,          // a byte sequence that is not UTF-8
    UnexpectedEnd,    // the text ends inside a value
    UnexpectedChar,   // a character no JSON value has there
    ControlInString,  // a raw control character inside a string (it must be escaped)
    BadEscape,        // a backslash escape JSON does not know, or a lone surrogate
    BadNumber,        // a number not as the grammar has it ("01", "1.", ".5", "+1", NaN)
    TooDeep,          // nested deeper than kMaxDepth
    DuplicateKey,     // a key twice in one object
    TrailingText,     // something after the value
};

struct Error {
    Problem problem;
    int line = 1, column = 1;  // 1-based; the column counts characters, not bytes
};

struct Parsed {
    std::optional<Value> value;
    std::optional<Error> error;
};

// A byte-order mark at the start is skipped (a text editor on Windows may leave one).
Parsed parse(std::string_view text);

// A number literal as a whole number within [min, max], or nothing ("3000", "3e3", "3000.0" are
// 3000; "3000.5" and anything beyond the range are not).
std::optional<long long> wholeNumber(std::string_view literal, long long min, long long max);

// Characters (code points) of valid UTF-8.
std::size_t characters(std::string_view utf8);

}  // namespace estimate::jsontree
