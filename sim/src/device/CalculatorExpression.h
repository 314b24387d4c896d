#pragma once
// The variable calculator's arithmetic, as its keypad offers it: numbers
// with an optional decimal point (each read as the double nearest it), "+",
// "-" (also as a sign), "*", "/", parentheses and blanks, and references
// "<id kind.output(form)>[i]" to a number a module before it published. The text comes from the camera's
// documents, so anything else is an error with a reason, never a crash.
#include <functional>
#include <optional>
#include <string>

namespace camsim {

enum class ExpressionError {
    None,
    Empty,          // nothing to compute
    Unexpected,     // a character or an end where a number or operator belongs
    Unbalanced,     // a parenthesis without its partner
    TooDeep,        // parentheses or signs nested beyond kMaxExpressionDepth
    NoValue,        // a reference that names no number this run
    DivisionByZero,
    NotFinite,      // a number written, or the result, beyond a double's range
};

inline constexpr int kMaxExpressionDepth = 64;

struct ExpressionResult {
    double value = 0;
    ExpressionError error = ExpressionError::None;
    size_t position = 0;   // where the error was found (byte offset)
    std::string reference; // the reference that had no value
    bool ok() const { return error == ExpressionError::None; }
};

// The number a whole reference "<id kind.output(form)>[i]" names; none when it names none.
using ReferenceResolver = std::function<std::optional<double>(const std::string& reference)>;

ExpressionResult evaluateExpression(const std::string& text, const ReferenceResolver& resolve);

// The reason in English and in Chinese.
std::string expressionErrorText(const ExpressionResult& r, bool chinese);

} // namespace camsim
