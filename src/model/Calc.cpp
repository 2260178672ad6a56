#include "model/Calc.h"

#include "QebFunc/UtilsNumbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace Calc {

namespace {

// Raised inside the evaluation for anything that does not work out; the
// caller's default is the answer then.
struct Slip {};

// Brackets (and function arguments) nest at most this deep.
constexpr int kMaxDepth = 100;

// A computed value with 15 significant digits, as the program has always
// carried the results of a calculation.
double Carried(double value)
{
    if (!std::isfinite(value)) throw Slip{};
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, 14);
    // Rounding to 15 digits can carry a value just below the largest number
    // past it: that is a result beyond the range, not a zero.
    double carried = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, carried);
    if (read.ec != std::errc() || !std::isfinite(carried)) throw Slip{};
    return carried == 0.0 ? 0.0 : carried;
}

// An operand of whole division: rounded half to even, within the Long range.
std::int64_t Whole(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= INT_MIN && rounded <= INT_MAX)) throw Slip{};
    return static_cast<std::int64_t>(rounded);
}

double WholeDivision(double left, double right)
{
    const std::int64_t divisor = Whole(right);
    if (divisor == 0) throw Slip{};
    const std::int64_t quotient = Whole(left) / divisor;  // the remainder goes, towards zero
    if (quotient < INT_MIN || quotient > INT_MAX) throw Slip{};
    return static_cast<double>(quotient);
}

double Apply(char op, double left, double right)
{
    switch (op) {
    case '+': return Carried(left + right);
    case '-': return Carried(left - right);
    case '*': return Carried(left * right);
    case '/':
        if (right == 0.0) throw Slip{};
        return Carried(left / right);
    case '\\': return WholeDivision(left, right);
    case '^':
        if (left == 0.0 && right < 0.0) throw Slip{};
        return Carried(std::pow(left, right));  // a negative base to a broken power is no number
    default: throw Slip{};
    }
}

double SquareRoot(double value)
{
    if (value < 0.0) throw Slip{};
    return Carried(std::sqrt(value));
}

double Function(std::string_view name, double x)
{
    if (name == "ABS") return Carried(std::fabs(x));
    if (name == "FIX") return Carried(std::trunc(x));
    if (name == "SQR") return SquareRoot(x);
    if (name == "LOG") {
        if (x <= 0.0) throw Slip{};
        return Carried(std::log(x));
    }
    if (name == "EXP") return Carried(std::exp(x));
    if (name == "SIN") return Carried(std::sin(x));
    if (name == "COS") return Carried(std::cos(x));
    if (name == "TAN") return Carried(std::tan(x));
    if (name == "ATN") return Carried(std::atan(x));
    throw Slip{};
}

bool IsFunction(std::string_view name)
{
    for (std::string_view known : {"ABS", "FIX", "SQR", "LOG", "EXP", "SIN", "COS", "TAN", "ATN"})
        if (name == known) return true;
    return false;
}

bool IsConstant(std::string_view name) { return name == "PI" || name == "E"; }

double Constant(std::string_view name)
{
    return name == "PI" ? Carried(4.0 * std::atan(1.0)) : Carried(std::exp(1.0));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberCharacter(char c) { return IsDigit(c) || c == '.' || c == ','; }
bool IsWordCharacter(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }

// Replaces every `pair` by `single`, from the start; after a replacement the
// search goes on at the sign it put in, so "+++" becomes "+" in one pass.
std::string Collapsed(const std::string& text, std::string_view pair, char single)
{
    std::string collapsed;
    collapsed.reserve(text.size());
    for (char c : text) {
        if (!collapsed.empty() && collapsed.back() == pair[0] && c == pair[1])
            collapsed.back() = single;
        else
            collapsed += c;
    }
    return collapsed;
}

// The text as the evaluator reads it: upper case, without blanks, and each
// pair of signs made one before anything else is read ("--" is "+", "+-" is
// "-"), so that 1--2^2 is 1+2^2.
std::string Normalized(std::string_view text)
{
    std::string normalized;
    normalized.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        normalized += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    normalized = Collapsed(normalized, "++", '+');
    normalized = Collapsed(normalized, "--", '+');
    normalized = Collapsed(normalized, "+-", '-');
    return Collapsed(normalized, "-+", '-');
}

// Reads the text by recursive descent, one method per rank, working out each
// part as soon as it is read.
class Evaluator {
public:
    Evaluator(std::string text, char decimalSeparator)
        : text_(std::move(text)), decimalSeparator_(decimalSeparator)
    {
    }

    double Run()
    {
        const double value = Sum();
        if (pos_ != text_.size()) throw Slip{};
        return value;
    }

private:
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    double Sum()
    {
        double value = Product();
        while (Peek() == '+' || Peek() == '-') {
            const char op = text_[pos_++];
            value = Apply(op, value, Product());
        }
        return value;
    }

    double Product()
    {
        double value = Power();
        for (char op = Peek(); op == '*' || op == '\\' || op == '/' || op == '@'; op = Peek()) {
            ++pos_;
            if (op == '@') {
                value = SquareRoot(value);
                if (StartsOperand()) Power();  // read, and not used
            } else {
                value = Apply(op, value, Power());
            }
        }
        return value;
    }

    double Power()
    {
        double value = Signed();
        while (Peek() == '^') {
            ++pos_;
            value = Apply('^', value, Signed());
        }
        return value;
    }

    // Signs in front of an operand belong to it, before any power is taken.
    double Signed()
    {
        bool negative = false;
        for (; Peek() == '+' || Peek() == '-'; ++pos_)
            if (Peek() == '-') negative = !negative;
        const double value = Operand();
        return negative ? -value : value;
    }

    bool StartsOperand() const
    {
        const char c = Peek();
        return IsNumberCharacter(c) || IsWordCharacter(c) || c == '(';
    }

    double Operand()
    {
        const char c = Peek();
        if (IsNumberCharacter(c)) return NumberWithConstant();
        if (c == '(') return Bracketed();
        if (!IsWordCharacter(c)) throw Slip{};
        const std::string_view name = Word();
        if (IsFunction(name) && Peek() == '(') return Function(name, Bracketed());
        if (IsConstant(name)) return Constant(name);
        throw Slip{};
    }

    // A number, times the constant directly behind it (2PI).
    double NumberWithConstant()
    {
        const double number = Number();
        if (!IsWordCharacter(Peek())) return number;
        const std::string_view name = Word();
        if (!IsConstant(name)) throw Slip{};
        return Carried(number * Constant(name));
    }

    double Number()
    {
        const std::size_t start = pos_;
        while (IsNumberCharacter(Peek())) ++pos_;
        std::string digits(text_, start, pos_ - start);
        bool separator = false;
        for (char& c : digits) {
            if (IsDigit(c)) continue;
            if (separator || (c == ',' && decimalSeparator_ != ',')) throw Slip{};
            separator = true;
            c = '.';
        }
        double value = 0.0;
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (read.ec != std::errc() || read.ptr != digits.data() + digits.size()) throw Slip{};
        return value;
    }

    std::string_view Word()
    {
        const std::size_t start = pos_;
        while (IsWordCharacter(Peek())) ++pos_;
        return std::string_view(text_).substr(start, pos_ - start);
    }

    double Bracketed()
    {
        if (Peek() != '(' || ++depth_ > kMaxDepth) throw Slip{};
        ++pos_;
        const double value = Sum();
        if (Peek() != ')') throw Slip{};
        ++pos_;
        --depth_;
        return value;
    }

    std::string text_;
    char decimalSeparator_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

double Calculate(std::string_view text, double defaultValue)
{
    const char separator = Utils::ControlPanel(Utils::cpDecimal) == "," ? ',' : '.';
    try {
        const double value = Evaluator(Normalized(text), separator).Run();
        return value == 0.0 ? 0.0 : value;
    } catch (const Slip&) {
        return defaultValue;
    }
}

}  // namespace Calc
