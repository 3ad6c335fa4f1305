// libvelquor for C++17: the C interface (velquor.h) with standard types.
//
//     const velquor::Answer answer = velquor::solve({1.0, -3.0, 2.0});   // X² − 3X + 2
//     for (const velquor::Root& root : answer.roots) std::cout << root.value << '\n';
//
// Coefficients go highest degree first, as many as the equation has (one to five): the
// last is the constant.
#ifndef VELQUOR_HPP
#define VELQUOR_HPP

#include "velquor/velquor.h"

#include <array>
#include <complex>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace velquor {

enum class Status {
    Ok = VELQUOR_OK,
    NoSolution = VELQUOR_NO_SOLUTION,
    AllZero = VELQUOR_ALL_ZERO,
    InvalidText = VELQUOR_INVALID_TEXT,
    NotFinite = VELQUOR_NOT_FINITE,
    InvalidArgument = VELQUOR_INVALID_ARGUMENT,
    Failed = VELQUOR_FAILED,
};

enum class Decision {
    Fast = VELQUOR_DECIDED_FAST,
    Exact = VELQUOR_DECIDED_EXACT,
    Ball = VELQUOR_DECIDED_BALL,
    Unproved = VELQUOR_UNPROVED,
};

struct Root {
    std::complex<double> value; // the correctly rounded root
    double bound = 0.0;         // >= |value − root|; infinite where none can be given
    int multiplicity = 1;       // exact
    Decision decided = Decision::Fast;
    std::string exact;          // with exact_forms, its exact value where it has one
};

struct Answer {
    Status status = Status::Ok;
    int degree = 0;
    std::vector<Root> roots; // ascending by real part, then imaginary part
    std::string message;     // empty where status is Ok

    bool ok() const { return status == Status::Ok; }
};

inline constexpr unsigned exact_forms = VELQUOR_EXACT_FORMS;

inline Answer to_answer(const velquor_answer& a)
{
    Answer out;
    out.status = static_cast<Status>(a.status);
    out.degree = a.degree;
    out.message = a.message;
    for (int k = 0; k < a.count; ++k) {
        const velquor_root& r = a.roots[k];
        out.roots.push_back({{r.value.re, r.value.im}, r.bound, r.multiplicity, static_cast<Decision>(r.decided), r.exact});
    }
    return out;
}

namespace detail {
// Five coefficients A to E from one to five given highest degree first.
template <typename T>
std::array<T, 5> Padded(const std::vector<T>& given, const T& zero)
{
    if (given.empty() || given.size() > 5) throw std::invalid_argument("velquor: one to five coefficients are needed");
    std::array<T, 5> c;
    c.fill(zero);
    for (std::size_t k = 0; k < given.size(); ++k) c[5 - given.size() + k] = given[k];
    return c;
}
inline std::array<velquor_complex, 5> ToC(const std::array<std::complex<double>, 5>& c)
{
    std::array<velquor_complex, 5> out;
    for (std::size_t k = 0; k < 5; ++k) out[k] = {c[k].real(), c[k].imag()};
    return out;
}
} // namespace detail

// The equation with these coefficients, highest degree first (doubles taken exactly).
inline Answer solve(const std::vector<std::complex<double>>& coefficients, unsigned flags = 0)
{
    const auto c = detail::ToC(detail::Padded(coefficients, std::complex<double>()));
    velquor_answer a;
    velquor_solve_flags(c.data(), flags, &a);
    return to_answer(a);
}

// The same with the coefficients as texts (decimal numbers as written, "1+2i" and so on).
inline Answer solve(const std::vector<std::string>& coefficients, unsigned flags = 0)
{
    const std::array<std::string, 5> c = detail::Padded(coefficients, std::string("0"));
    const char* texts[5];
    for (std::size_t k = 0; k < 5; ++k) texts[k] = c[k].c_str();
    velquor_answer a;
    velquor_solve_text_flags(texts, flags, &a);
    return to_answer(a);
}

// Many equations of five coefficients each (A to E), on `threads` threads (0: one per
// core); the answers in input order.
inline std::vector<Answer> solve_many(const std::vector<std::array<std::complex<double>, 5>>& equations,
                                      unsigned flags = 0, int threads = 0)
{
    std::vector<velquor_complex> c;
    c.reserve(equations.size() * 5);
    for (const auto& e : equations) {
        for (const auto& k : e) c.push_back({k.real(), k.imag()});
    }
    std::vector<velquor_answer> answers(equations.size());
    velquor_solve_many(equations.size(), c.data(), flags, answers.data(), threads);
    std::vector<Answer> out;
    out.reserve(answers.size());
    for (const velquor_answer& a : answers) out.push_back(to_answer(a));
    return out;
}

inline std::string version() { return velquor_version(); }

} // namespace velquor

#endif // VELQUOR_HPP
