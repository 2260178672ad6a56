/*
 * Turns the text of a filter into a tree of conditions and tests rows against it, and reads the
 * text of a sort order into keys. The Lexer cuts the text into tokens, and the Parser looks one
 * token ahead and builds the nodes from them. Column names are resolved to column numbers while
 * parsing, so a parsed filter only fits rows with the columns the resolver knew. Evaluate then
 * walks the finished tree for each row without changing it. Text that does not fit the grammar
 * raises an error that quotes the whole criterion.
 */
#include "platform/ado/Criteria.h"

#include "platform/ado/DateText.h"
#include "platform/ado/Error.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/TextCompare.h"
#include "platform/ado/ValueOrder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace ado {

// IS NULL and IS NOT NULL have no value of their own: they are Equal and NotEqual with a Null
// literal.
enum class Op { And, Or, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Like, Contains };

// And and Or use only terms. The other operators leave terms empty and compare column with
// literal, or with pattern for Like and Contains.
struct Criteria::Node {
    Op op = Op::Equal;
    // The terms of an And or Or, side by side: a chain of any length is one
    // node, so reading, testing and freeing it never go deeper per term.
    std::vector<std::shared_ptr<const Node>> terms;
    int column = 0;
    Variant literal;
    std::string pattern;  // the LIKE pattern, or the folded text INSTR looks for
};

namespace {

// text holds the name, the symbol or the keyword in folded case; value is filled for a Literal
// only. A default token is End, which is how the Lexer reports that the text has run out.
struct Token {
    enum Kind { Name, Literal, Symbol, Word, End } kind = End;
    std::string text;
    Variant value;
};

[[noreturn]] void Invalid(const std::string& text)
{
    Raise(err::kInvalidArgument, "Ongeldig criterium: " + text);
}

class Lexer {
public:
    // Only a reference is kept, so the text must outlive the Lexer.
    explicit Lexer(const std::string& text) : text_(text) {}

    Token Next()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (pos_ >= text_.size()) return {};
        const char c = text_[pos_];
        if (c == '[') return Delimited(']', Token::Name);
        if (c == '\'') return Quoted();
        if (c == '#') return DateLiteral();
        // A minus sign belongs to a number only when a digit or a point follows; otherwise it
        // becomes a symbol, which no rule of the Parser accepts.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
            (c == '-' && pos_ + 1 < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])) || text_[pos_ + 1] == '.')))
            return Number();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
            static_cast<unsigned char>(c) >= 0x80)
            return Identifier();
        return Symbol();
    }

private:
    Token Delimited(char close, Token::Kind kind)
    {
        // The first closing character ends the token, with no way to escape it. A missing one is
        // an error rather than a name that runs to the end of the text.
        const auto end = text_.find(close, pos_ + 1);
        if (end == std::string::npos) Invalid(text_);
        Token t{kind, text_.substr(pos_ + 1, end - pos_ - 1), {}};
        pos_ = end + 1;
        return t;
    }

    Token Quoted()
    {
        std::string value;
        ++pos_;
        while (true) {
            if (pos_ >= text_.size()) Invalid(text_);
            // Two quotes in a row stand for one quote inside the text and a single one ends it:
            // 'O''Brien' gives O'Brien.
            if (text_[pos_] == '\'') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    value += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            value += text_[pos_++];
        }
        return {Token::Literal, value, Variant(value)};
    }

    Token DateLiteral()
    {
        Token t = Delimited('#', Token::Literal);
        Date date;
        if (!DateText::Parse(t.text, date)) Invalid(text_);
        t.value = date;
        return t;
    }

    Token Number()
    {
        // Letters are taken along, so "3abc" is read as one piece and rejected below instead of
        // falling apart into a number and a name. A sign is only taken right after an e: "-1.5e+3"
        // is one number, while "5-3" stops after the 5.
        std::size_t end = pos_ + 1;
        while (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) ||
                                      text_[end] == '.' ||
                                      ((text_[end] == '-' || text_[end] == '+') &&
                                       (text_[end - 1] == 'e' || text_[end - 1] == 'E'))))
            ++end;
        const std::string number = text_.substr(pos_, end - pos_);
        pos_ = end;
        double d = 0;
        const auto r = std::from_chars(number.data(), number.data() + number.size(), d);
        // from_chars ignores the locale and may stop early, so the whole piece must have been used
        // up.
        if (r.ec != std::errc() || r.ptr != number.data() + number.size()) Invalid(text_);
        // Without a point or exponent the value is stored as an integer: "12" gives the integer 12
        // and "12.0" a double.
        const bool whole = number.find_first_of(".eE") == std::string::npos;
        return {Token::Literal, number, whole ? Variant(static_cast<long long>(d)) : Variant(d)};
    }

    Token Identifier()
    {
        std::size_t end = pos_;
        // Bytes from 0x80 up are parts of UTF-8 characters, so accented letters stay inside a
        // name. A point does too: "t.Naam" is one name for the resolver.
        while (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) ||
                                      text_[end] == '_' || text_[end] == '.' ||
                                      static_cast<unsigned char>(text_[end]) >= 0x80))
            ++end;
        const std::string word = text_.substr(pos_, end - pos_);
        pos_ = end;
        // Only bare words are checked. A column named like a keyword has to be written in
        // brackets, as in [Like], because Delimited makes a Name without looking here.
        for (const char* keyword : {"AND", "OR", "LIKE", "IS", "NOT", "NULL", "TRUE", "FALSE"})
            if (EqualsNoCase(word, keyword)) return {Token::Word, FoldCase(word), {}};
        return {Token::Name, word, {}};
    }

    Token Symbol()
    {
        // The pairs are tried first, or "<=" would be read as "<" followed by "=". Any other
        // character passes as a symbol of its own and is left for the Parser to refuse.
        for (const char* two : {"<>", "<=", ">=", "!="}) {
            if (text_.compare(pos_, 2, two) == 0) {
                pos_ += 2;
                return {Token::Symbol, two, {}};
            }
        }
        return {Token::Symbol, std::string(1, text_[pos_++]), {}};
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

class Parser {
public:
    // The text and the resolver are kept by reference, so both must live until ParseAll returns.
    // The first token is read here because each rule expects its first token in current_.
    Parser(const std::string& text, const Criteria::Resolver& resolve)
        : text_(text), lexer_(text), resolve_(resolve)
    {
        Advance();
    }

    std::shared_ptr<const Criteria::Node> ParseAll()
    {
        auto node = Or();
        // Anything left over is an error, as in "a = 1 b = 2" or a closing bracket too many.
        if (current_.kind != Token::End) Invalid(text_);
        return node;
    }

private:
    void Advance() { current_ = lexer_.Next(); }
    bool IsWord(const char* w) const { return current_.kind == Token::Word && current_.text == w; }
    bool IsSymbol(const char* s) const { return current_.kind == Token::Symbol && current_.text == s; }

    using NodePtr = std::shared_ptr<const Criteria::Node>;
    using ReadTerm = NodePtr (Parser::*)();

    // Terms joined by `word` into one node; a single term stands for itself.
    NodePtr Chain(Op op, const char* word, ReadTerm readTerm)
    {
        // Or reads its terms through And, so And binds tighter: "a = 1 OR b = 2 AND c = 3" becomes
        // an Or of a = 1 and an And of the other two.
        NodePtr first = (this->*readTerm)();
        if (!IsWord(word)) return first;
        auto node = std::make_shared<Criteria::Node>();
        node->op = op;
        node->terms.push_back(std::move(first));
        while (IsWord(word)) {
            Advance();
            node->terms.push_back((this->*readTerm)());
        }
        return node;
    }

    NodePtr Or() { return Chain(Op::Or, "or", &Parser::And); }
    NodePtr And() { return Chain(Op::And, "and", &Parser::Primary); }

    std::shared_ptr<const Criteria::Node> Primary()
    {
        if (IsSymbol("(")) {
            // Each bracket is read by a nested call: a bound keeps a
            // criterion of any text from exhausting the stack.
            if (++depth_ > kMaxNesting)
                Raise(err::kInvalidArgument, "Ongeldig criterium: meer dan " + std::to_string(kMaxNesting) +
                                                 " haakjes binnen elkaar.");
            Advance();
            auto node = Or();
            if (!IsSymbol(")")) Invalid(text_);
            Advance();
            // Given back after the closing bracket, so only brackets inside each other count, not
            // those side by side. Errors leave by exception and end the parse, so the count needs
            // no repair there.
            --depth_;
            return node;
        }
        return Comparison();
    }

    std::shared_ptr<const Criteria::Node> Comparison()
    {
        // A comparison starts with a column. NOT is therefore accepted only within IS NOT NULL,
        // and "1 = a" is refused.
        if (current_.kind != Token::Name) Invalid(text_);
        const std::string name = current_.text;
        Advance();
        // Only INSTR followed by a bracket is the function; a column of that name can still be
        // compared.
        if (EqualsNoCase(name, "INSTR") && IsSymbol("(")) return Contains();
        auto node = std::make_shared<Criteria::Node>();
        node->column = resolve_(name);
        // Operator has to run before Literal, since each takes its own tokens and leaves current_
        // at the next one.
        node->op = Operator();
        node->literal = Literal();
        if (node->op == Op::Like) {
            if (!node->literal.IsText()) Invalid(text_);
            // Kept in its own case because the matching ignores case; a pattern that is not text,
            // such as in "a LIKE 5", is refused.
            node->pattern = node->literal.AsText();
        }
        return node;
    }

    // INSTR(column, 'text') > 0: the column's text holds the text, case ignored.
    std::shared_ptr<const Criteria::Node> Contains()
    {
        Advance();
        if (current_.kind != Token::Name) Invalid(text_);
        auto node = std::make_shared<Criteria::Node>();
        node->column = resolve_(current_.text);
        node->op = Op::Contains;
        Advance();
        if (!IsSymbol(",")) Invalid(text_);
        Advance();
        if (current_.kind != Token::Literal || !current_.value.IsText()) Invalid(text_);
        node->literal = current_.value;
        // Folded once here, so that Evaluate only has to fold the value of each row.
        node->pattern = FoldCase(current_.value.AsText());
        Advance();
        if (!IsSymbol(")")) Invalid(text_);
        Advance();
        if (!IsSymbol(">")) Invalid(text_);
        Advance();
        // Of all comparisons with INSTR only "> 0" is accepted, so the node needs no position or
        // number.
        if (current_.kind != Token::Literal || !current_.value.IsNumeric() || current_.value.ToDouble() != 0)
            Invalid(text_);
        Advance();
        return node;
    }

    Op Operator()
    {
        if (IsWord("is")) {
            Advance();
            const bool negated = IsWord("not");
            if (negated) Advance();
            // The word NULL is checked but not consumed, so that Literal can read it as the value.
            if (!IsWord("null")) Invalid(text_);
            return negated ? Op::NotEqual : Op::Equal;  // the literal that follows is Null
        }
        if (IsWord("like")) {
            Advance();
            return Op::Like;
        }
        if (current_.kind != Token::Symbol) Invalid(text_);
        const std::string s = current_.text;
        Advance();
        if (s == "=") return Op::Equal;
        if (s == "<>" || s == "!=") return Op::NotEqual;
        if (s == "<") return Op::Less;
        if (s == ">") return Op::Greater;
        if (s == "<=") return Op::LessEqual;
        if (s == ">=") return Op::GreaterEqual;
        Invalid(text_);
    }

    Variant Literal()
    {
        Variant value;
        if (current_.kind == Token::Literal) value = current_.value;
        else if (IsWord("null")) value = Variant::Null();
        else if (IsWord("true")) value = true;
        else if (IsWord("false")) value = false;
        else Invalid(text_);
        Advance();
        return value;
    }

    // Evaluate calls itself for nested terms too. A bracket adds at most an Or and an And inside
    // it, so this bound also limits the depth of the tree it walks.
    static constexpr int kMaxNesting = 200;

    const std::string& text_;
    Lexer lexer_;
    const Criteria::Resolver& resolve_;
    Token current_;
    int depth_ = 0;
};

// "*" and "%" stand for any run of characters, "?" for one; "_" is itself.
bool LikeMatch(std::string_view text, std::string_view pattern)
{
    return LikeNoCase(text, pattern, {U"*%", U"?", 0});
}

// Returns plain true or false, with no third outcome for Null as in SQL. And stops at the first
// term that fails, Or at the first that holds.
bool Evaluate(const Criteria::Node& node, const RowStore& store, const Row& row)
{
    const auto holds = [&](const std::shared_ptr<const Criteria::Node>& term) { return Evaluate(*term, store, row); };
    switch (node.op) {
    case Op::And: return std::all_of(node.terms.begin(), node.terms.end(), holds);
    case Op::Or: return std::any_of(node.terms.begin(), node.terms.end(), holds);
    default: break;
    }
    // Read returns a reference and is given this variable to work with, so it has to live as long
    // as value is used.
    Variant scratch;
    const Variant& value = store.Read(row, node.column, scratch);
    const bool valueNull = value.IsNull() || value.IsEmpty();
    // "a = NULL" thus finds the same rows as "a IS NULL". Other operators with a Null literal
    // match nothing.
    if (node.literal.IsNull()) {
        if (node.op == Op::Equal) return valueNull;
        if (node.op == Op::NotEqual) return !valueNull;
        return false;
    }
    // A Null or empty value fails every test against a real literal, "<>" included: a row without
    // a name is not found by "Naam <> 'Jan'".
    if (valueNull) return false;
    // Contains and Like work on text, so they come before Compare; a number or date is tested by
    // its text form.
    if (node.op == Op::Contains)
        return FoldCase(value.IsText() ? value.AsText() : value.ToText()).find(node.pattern) != std::string::npos;
    if (node.op == Op::Like)
        return LikeMatch(value.IsText() ? value.AsText() : value.ToText(), node.pattern);
    const int c = ValueOrder::Compare(value, node.literal);
    switch (node.op) {
    case Op::Equal: return c == 0;
    case Op::NotEqual: return c != 0;
    case Op::Less: return c < 0;
    case Op::Greater: return c > 0;
    case Op::LessEqual: return c <= 0;
    case Op::GreaterEqual: return c >= 0;
    default: return false;
    }
}

}  // namespace

Criteria Criteria::Parse(const std::string& text, const Resolver& resolve)
{
    Criteria criteria;
    // A blank filter leaves root_ unset, which Matches takes as "every row fits".
    if (text.find_first_not_of(" \t") == std::string::npos) return criteria;
    criteria.root_ = Parser(text, resolve).ParseAll();
    return criteria;
}

bool Criteria::Matches(const RowStore& store, const Row& row) const
{
    return !root_ || Evaluate(*root_, store, row);
}

// The keys keep the order of the text. For "Naam DESC, [Datum van]" the first is Naam, descending,
// and the second is the column "Datum van".
std::vector<SortKey> ParseSort(const std::string& text, const Criteria::Resolver& resolve)
{
    std::vector<SortKey> keys;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        start = end + 1;
        const auto first = part.find_first_not_of(" \t");
        // Empty parts are skipped, so "a,,b" gives two keys and a comma at the end does no harm.
        if (first == std::string::npos) continue;
        part = part.substr(first, part.find_last_not_of(" \t") - first + 1);
        SortKey key;
        // Only the last word can be a direction. In "[Datum van]" that is "van]", so the name
        // stays whole, and a lone "DESC" has no blank before it and is taken as a column.
        const auto space = part.find_last_of(" \t");
        if (space != std::string::npos) {
            const std::string direction = part.substr(space + 1);
            if (EqualsNoCase(direction, "DESC") || EqualsNoCase(direction, "ASC")) {
                key.descending = EqualsNoCase(direction, "DESC");
                part = part.substr(0, space);
                // Removes further blanks between the name and the direction, which would otherwise
                // reach the resolver or hide the closing bracket.
                part = part.substr(0, part.find_last_not_of(" \t") + 1);
            }
        }
        if (part.size() > 1 && part.front() == '[' && part.back() == ']')
            part = part.substr(1, part.size() - 2);
        key.column = resolve(part);
        keys.push_back(key);
    }
    return keys;
}

}  // namespace ado
