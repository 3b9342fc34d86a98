// Reads a printed equation the way a player would, with the usual precedence, for the tests of
// the equations' content.
//
//   test::EquationReader("(7 + 8) ÷ 5 =").Equation()        // 3: the value before "="
//   test::EquationReader("3 × ? = 12", 4).Sides()            // {12, 12}: "?" reads as 4
//   reader.operators(); reader.numbers();                    // after a read: what it met
//
// Numbers are whole and unsigned; the operators are + - × ÷ and parentheses. Text that is not
// an equation throws std::invalid_argument.
//
// Depends on: the standard library.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nb::test {

class EquationReader {
  public:
    explicit EquationReader(std::string_view text, double slot = 0) : text_(text), slot_(slot) {}

    // "expr =": the value of expr.
    double Equation() {
        double value = Sum();
        if (!Eat("=")) throw std::invalid_argument("no '=' in " + std::string(text_));
        End();
        return value;
    }
    // "lhs = rhs": both values.
    std::pair<double, double> Sides() {
        double left = Sum();
        if (!Eat("=")) throw std::invalid_argument("no '=' in " + std::string(text_));
        double right = Sum();
        End();
        return {left, right};
    }
    int operators() const { return operators_; }
    const std::vector<int>& numbers() const { return numbers_; } // as printed, "?" left out
    int slots() const { return slots_; }

  private:
    double Sum() {
        double value = Product();
        for (;;) {
            if (Eat("+"))
                value += Product();
            else if (Eat("-"))
                value -= Product();
            else
                return value;
            ++operators_;
        }
    }
    double Product() {
        double value = Factor();
        for (;;) {
            if (Eat("×"))
                value *= Factor();
            else if (Eat("÷"))
                value /= Factor();
            else
                return value;
            ++operators_;
        }
    }
    double Factor() {
        if (Eat("(")) {
            double value = Sum();
            if (!Eat(")")) throw std::invalid_argument("unclosed '('");
            return value;
        }
        if (Eat("?")) {
            ++slots_;
            return slot_;
        }
        Skip();
        size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        if (start == pos_) throw std::invalid_argument("a number expected in " + std::string(text_));
        numbers_.push_back(std::stoi(std::string(text_.substr(start, pos_ - start))));
        return numbers_.back();
    }
    void End() {
        Skip();
        if (pos_ != text_.size())
            throw std::invalid_argument("text after the equation: " + std::string(text_));
    }
    bool Eat(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    void Skip() {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    std::string_view text_;
    double slot_;
    size_t pos_ = 0;
    int operators_ = 0;
    int slots_ = 0;
    std::vector<int> numbers_;
};

} // namespace nb::test
