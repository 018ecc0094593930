/*
 * Reads JSON text in one forward pass by recursive descent: parse() runs a Reader, value() picks a
 * parser from the first character, and arrays and objects call value() again for what they hold.
 * The parsers share one read position and signal failure by returning false, with the problem and
 * its offset stored in the Reader until error() turns them into a line and column. Numbers stay as
 * text in the tree, and wholeNumber() later turns such a literal into an integer by decimal
 * arithmetic on its digits. String content is checked as UTF-8 on the way in, which is what
 * characters() relies on when it counts.
 */
#include "estimate/json_reader.h"

#include <algorithm>
#include <cstdint>

namespace estimate::jsontree {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a character that is no hex digit, which hex4() tests before it uses the result.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Does no checking of its own: string() rejects lone surrogates and joins pairs before calling, so
// the code is at most 0x10FFFF. For example 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the UTF-8 sequence at text[i], or 0 where it is not one (overlong forms,
// surrogates and code points beyond Unicode included).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    std::size_t extra = 0;
    std::uint32_t code = 0;
    // The lead byte's high bits say how many continuation bytes follow, and its remaining low bits
    // start the code point. A continuation byte in the lead position matches none of the patterns
    // and gives 0.
    if ((c & 0xE0) == 0xC0) extra = 1, code = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, code = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, code = c & 0x07;
    else return 0;
    // The last byte needed is at i + extra, so a sequence cut off by the end of the text is
    // refused before it is read.
    if (i + extra >= text.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        code = (code << 6) | (d & 0x3F);
    }
    // Indexed by the number of continuation bytes: the smallest code point that needs that many.
    // C0 AF decodes to 0x2F, below 0x80, so it is refused as overlong.
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return extra + 1;
}

// On success a parsing method leaves pos_ just past what it read. On failure it returns false and
// its callers return at once, so the first problem recorded is the one reported. The text is only
// viewed, so it must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Parsed run() {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        Value v;
        if (!value(v, 0)) return {std::nullopt, error()};
        skipBlanks();
        // The comma operator matters here: fail() has to store the problem before error() reads
        // it.
        if (pos_ < text_.size()) return fail(Problem::TrailingText), Parsed{std::nullopt, error()};
        return {std::move(v), std::nullopt};
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t errorAt_ = 0;
    Problem problem_ = Problem::UnexpectedChar;

    // Returning false lets a parser record a problem and leave in one statement.
    bool fail(Problem p) { return fail(p, pos_); }
    bool fail(Problem p, std::size_t at) {
        problem_ = p;
        errorAt_ = at;
        return false;
    }
    // A non-ASCII byte where JSON wants structure is still reported as not UTF-8 when it is not.
    bool unexpected() {
        if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
        if (static_cast<unsigned char>(text_[pos_]) >= 0x80 && utf8Length(text_, pos_) == 0) return fail(Problem::NotUtf8);
        return fail(Problem::UnexpectedChar);
    }

    Error error() const {
        // The position is counted once, at the end: a reader that tracked it per byte would pay
        // for it on every file that is fine.
        Error e{problem_, 1, 1};
        const std::size_t end = std::min(errorAt_, text_.size());
        for (std::size_t i = 0; i < end; ++i) {
            const char c = text_[i];
            if (c == '\n') {
                ++e.line;
                e.column = 1;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++e.column;
            }
        }
        return e;
    }

    void skipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    bool literal(std::string_view word) {
        // substr() shortens itself near the end of the text, so a cut-off word simply compares
        // unequal. pos_ has not moved by then, so the error points at the word's first letter.
        if (text_.substr(pos_, word.size()) != word) return unexpected();
        pos_ += word.size();
        return true;
    }

    // depth is the number of arrays and objects already open around this value, 0 at the top. v
    // must be freshly made, because the parsers append to its text, items and members without
    // clearing them.
    bool value(Value& v, int depth) {
        skipBlanks();
        if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
        const char c = text_[pos_];
        switch (c) {
        case '{': return object(v, depth + 1);
        case '[': return array(v, depth + 1);
        case '"': v.kind = Kind::String; return string(v.text);
        case 't': v.kind = Kind::Boolean, v.boolean = true; return literal("true");
        case 'f': v.kind = Kind::Boolean, v.boolean = false; return literal("false");
        case 'n': v.kind = Kind::Null; return literal("null");
        default:
            if (c == '-' || isDigit(c)) return number(v);
            // NaN, Infinity, +1, .5: not numbers in JSON.
            if (c == '+' || c == '.' || c == 'N' || c == 'I') return fail(Problem::BadNumber);
            return unexpected();
        }
    }

    bool array(Value& v, int depth) {
        // The outermost container has depth 1, so 64 nested levels pass and the 65th is refused
        // before it recurses further.
        if (depth > kMaxDepth) return fail(Problem::TooDeep);
        v.kind = Kind::Array;
        ++pos_;
        skipBlanks();
        // The empty array is accepted only here. After a comma the loop goes straight to value(),
        // so the bracket in "[1,]" is an unexpected character.
        if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
        for (;;) {
            // The element is added first and filled in place. The reference stays valid during the
            // recursion because this vector does not grow again until value() has returned.
            v.items.emplace_back();
            if (!value(v.items.back(), depth)) return false;
            skipBlanks();
            if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
            if (text_[pos_] == ']') return ++pos_, true;
            if (text_[pos_] != ',') return unexpected();
            ++pos_;
        }
    }

    bool object(Value& v, int depth) {
        if (depth > kMaxDepth) return fail(Problem::TooDeep);
        v.kind = Kind::Object;
        ++pos_;
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
        // Runs parallel to v.members: keyAt[i] is the offset of the opening quote of member i,
        // kept so that a duplicate can be reported where it stands.
        std::vector<std::size_t> keyAt;
        for (;;) {
            skipBlanks();
            if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
            if (text_[pos_] != '"') return unexpected();
            keyAt.push_back(pos_);
            std::string key;
            if (!string(key)) return false;
            skipBlanks();
            if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
            if (text_[pos_] != ':') return unexpected();
            ++pos_;
            v.members.emplace_back(std::move(key), Value{});
            if (!value(v.members.back().second, depth)) return false;
            skipBlanks();
            if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
            if (text_[pos_] == '}') {
                ++pos_;
                break;
            }
            if (text_[pos_] != ',') return unexpected();
            ++pos_;
        }
        // A key twice would leave the reader to guess which one the writer meant. Sorted, not
        // compared pairwise: an object of many keys stays quick.
        if (v.members.size() > 1) {
            // Indices are sorted rather than the members, which must keep the file's order. The
            // sort is stable, so among equal keys the later one in the file comes second and is
            // the one flagged below.
            std::vector<std::size_t> order(v.members.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return v.members[a].first < v.members[b].first; });
            // The size stands for "no duplicate"; otherwise this ends as the earliest repeat in
            // the file. Keys b, a, b, a sort to indices 1, 3, 0, 2, which flags 3 and 2, and the
            // error points at member 2, the second b.
            std::size_t twice = order.size();
            for (std::size_t i = 1; i < order.size(); ++i) {
                if (v.members[order[i]].first == v.members[order[i - 1]].first) twice = std::min(twice, order[i]);
            }
            if (twice < order.size()) return fail(Problem::DuplicateKey, keyAt[twice]);
        }
        return true;
    }

    // Expects pos_ on the first of the four digits and moves it only when all four are good. A bad
    // digit is reported at its own offset, not at the backslash.
    bool hex4(std::uint32_t& code) {
        if (pos_ + 4 > text_.size()) return fail(Problem::UnexpectedEnd, text_.size());
        code = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = hexDigit(text_[pos_ + k]);
            if (d < 0) return fail(Problem::BadEscape, pos_ + k);
            code = code * 16 + static_cast<std::uint32_t>(d);
        }
        pos_ += 4;
        return true;
    }

    // Appends the decoded text to out, for keys as well as values. Bytes are checked one sequence
    // at a time, so a quote or backslash is recognised only at the start of a character.
    bool string(std::string& out) {
        ++pos_;  // the opening quote
        for (;;) {
            if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') return ++pos_, true;
            if (c < 0x20) return fail(Problem::ControlInString);
            if (c >= 0x80) {
                const std::size_t n = utf8Length(text_, pos_);
                if (n == 0) return fail(Problem::NotUtf8);
                out.append(text_.substr(pos_, n));
                pos_ += n;
                continue;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            // Kept because pos_ moves past the escape while it is decoded, and most errors in it
            // should point at the backslash.
            const std::size_t escapeAt = pos_;
            if (++pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
            const char e = text_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t code = 0;
                if (!hex4(code)) return false;
                if (code >= 0xDC00 && code <= 0xDFFF) return fail(Problem::BadEscape, escapeAt);  // a low half alone
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // A high half must be followed by its low half: together one code point.
                    if (text_.substr(pos_, 2) != "\\u") return fail(Problem::BadEscape, escapeAt);
                    pos_ += 2;
                    std::uint32_t low = 0;
                    if (!hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail(Problem::BadEscape, escapeAt);
                    // Each half carries ten bits, offset by 0x10000. D83D and DE00 give 0x10000 +
                    // 0xF400 + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default: return fail(Problem::BadEscape, escapeAt);
            }
        }
    }

    // Only checks the grammar and copies the literal, with no conversion. value() calls it on a
    // minus sign or a digit, so the first character can be read without a bounds check. It stops
    // at the first character that cannot continue the number, which the caller then judges: in
    // "[12x]" the array rejects the x.
    bool number(Value& v) {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
            return pos_ - from;
        };
        if (text_[pos_] == '-') ++pos_;
        if (pos_ >= text_.size()) return fail(Problem::UnexpectedEnd);
        if (text_[pos_] == '0') {
            ++pos_;
            if (pos_ < text_.size() && isDigit(text_[pos_])) return fail(Problem::BadNumber);  // "01"
        } else if (digits() == 0) {
            return fail(Problem::BadNumber);
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            // At least one digit must follow the point, so "1." and "1.e5" both fail here.
            if (digits() == 0) return fail(Problem::BadNumber);
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) return fail(Problem::BadNumber);
        }
        v.kind = Kind::Number;
        v.text.assign(text_.substr(start, pos_ - start));
        return true;
    }
};

}  // namespace

// A linear search that returns the first match. The pointer refers into members, so it is valid
// only while this Value lives and its members are not changed.
const Value* Value::find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

// The tree holds its own copies of all strings, so the text may be released once this returns.
Parsed parse(std::string_view text) { return Reader(text).run(); }

// Holds the number as significand times a power of ten. "1.20e2" gives digits 120 and exponent -2,
// the written exponent brings that to 0, dropping the trailing zero leaves 12 with exponent 1, and
// the result is 120.
std::optional<long long> wholeNumber(std::string_view literal, long long min, long long max) {
    // Exactly, from the digits: a double would call 9007199254740993 whole and 1e400 infinite.
    bool negative = false;
    std::size_t i = 0;
    if (i < literal.size() && literal[i] == '-') negative = true, ++i;
    std::string significand;
    long long exponent = 0;
    while (i < literal.size() && isDigit(literal[i])) significand += literal[i++];
    if (i < literal.size() && literal[i] == '.') {
        ++i;
        while (i < literal.size() && isDigit(literal[i])) significand += literal[i++], --exponent;
    }
    if (i < literal.size() && (literal[i] == 'e' || literal[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < literal.size() && (literal[i] == '+' || literal[i] == '-')) minus = literal[i++] == '-';
        long long e = 0;
        while (i < literal.size() && isDigit(literal[i])) {
            // The cap keeps e from overflowing however many exponent digits there are, while the
            // loop still consumes them all so the check for leftover characters works.
            e = std::min<long long>(e * 10 + (literal[i++] - '0'), 1'000'000'000);  // far beyond any answer
        }
        exponent += minus ? -e : e;
    }
    if (i != literal.size() || significand.empty()) return std::nullopt;
    const std::size_t first = significand.find_first_not_of('0');
    // Zero is settled here whatever its exponent, as in "0e999" or "-0.0". The trimming below also
    // needs a nonzero digit to stop at.
    if (first == std::string::npos) return (min <= 0 && 0 <= max) ? std::optional<long long>(0) : std::nullopt;
    significand.erase(0, first);
    while (significand.back() == '0') significand.pop_back(), ++exponent;
    // The last digit is now nonzero, so a negative exponent means a real fraction: 3000.0 has been
    // trimmed to 3 with exponent 3, while 3000.5 is still 30005 with exponent -1.
    if (exponent < 0) return std::nullopt;  // a fraction is left
    // Digits plus exponent is the length of the written-out integer. At most 18 digits always fit
    // a long long, so the multiplications below cannot overflow, and the exponent loop stays
    // short.
    if (static_cast<long long>(significand.size()) + exponent > 18) return std::nullopt;  // beyond the range wanted here
    long long value = 0;
    for (char c : significand) value = value * 10 + (c - '0');
    for (long long k = 0; k < exponent; ++k) value *= 10;
    if (negative) value = -value;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so each character counts once, by
    // its first byte. A two-byte letter followed by a three-byte sign is 5 bytes but counts as 2.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace estimate::jsontree
