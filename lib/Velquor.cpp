// libvelquor: the certified answer (CertifyEquation) behind a C interface, one equation or
// many on several threads.
#include "velquor/velquor.h"

#include "certify/Certify.h"
#include "cli/Coefficients.h"
#include "cli/Output.h"
#include "cli/Workers.h"
#include "res/Strings.h"
#include "res/Version.h"
#include "solver/Degree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Copies text into a buffer of size bytes, cut at a character boundary where it is too long.
void CopyText(std::string_view text, char* buffer, std::size_t size)
{
    std::size_t length = std::min(text.size(), size - 1);
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

int Fail(velquor_answer* out, int status, std::string_view message)
{
    out->status = status;
    out->count = 0;
    CopyText(message, out->message, sizeof out->message);
    return status;
}

int Decision(RootDecision decided)
{
    switch (decided) {
    case RootDecision::Fast: return VELQUOR_DECIDED_FAST;
    case RootDecision::Exact: return VELQUOR_DECIDED_EXACT;
    case RootDecision::Ball: return VELQUOR_DECIDED_BALL;
    case RootDecision::Unproved: break;
    }
    return VELQUOR_UNPROVED;
}

const char* const kNames[] = {"A", "B", "C", "D", "E"};

// The answer for the equation with these coefficients (and, where given, the texts they
// were typed as). Never throws: a failure inside the engine is this answer's status.
int SolveOne(const std::array<CComplex, 5>& c, const TypedTexts* texts, unsigned flags, velquor_answer* out) noexcept
{
    std::memset(out, 0, sizeof *out);
    for (int k = 0; k < 5; ++k) {
        if (!std::isfinite(c[k].re) || !std::isfinite(c[k].im)) {
            return Fail(out, VELQUOR_NOT_FINITE, std::string("coefficient ") + kNames[k] + " is not finite");
        }
    }
    out->degree = FindDegree(c[0], c[1], c[2], c[3]);
    if (out->degree == 0) {
        if (c[4].re == 0.0 && c[4].im == 0.0) {
            return Fail(out, VELQUOR_ALL_ZERO, "every coefficient is zero: every number is a root");
        }
        std::string text = strings::kNoSolutionText;
        text.erase(text.find('\n'), 1);
        return Fail(out, VELQUOR_NO_SOLUTION, "no solution: " + text);
    }
    try {
        const CertifiedRoots roots = CertifyEquation(c, texts, (flags & VELQUOR_EXACT_FORMS) != 0);
        out->count = roots.degree;
        for (int k = 0; k < roots.degree; ++k) {
            const CertifiedRoot& r = roots.roots[k];
            velquor_root& to = out->roots[k];
            to.value = {r.value.re, r.value.im};
            to.bound = r.bounded ? r.radius : INFINITY;
            to.multiplicity = r.multiplicity;
            to.decided = Decision(r.decided);
            // A form too long for its field is left out rather than cut.
            if (r.exact.size() < sizeof to.exact) CopyText(r.exact, to.exact, sizeof to.exact);
        }
        out->status = VELQUOR_OK;
        return VELQUOR_OK;
    } catch (const std::exception& e) {
        return Fail(out, VELQUOR_FAILED, std::string("could not be solved: ") + e.what());
    } catch (...) {
        return Fail(out, VELQUOR_FAILED, "could not be solved");
    }
}

// The coefficients from their texts, in the companion's syntax; false (and the answer's
// message, as the companion words it) where one is not a coefficient.
bool ReadTexts(const char* const* given, std::array<CComplex, 5>& c, TypedTexts& texts, velquor_answer* out) noexcept
{
    try {
        for (int k = 0; k < 5; ++k) {
            std::string why;
            TypedCoefficient typed;
            const std::optional<CComplex> value = ParseCoefficient(given[k], why, &typed);
            if (!value) {
                std::memset(out, 0, sizeof *out);
                Fail(out, VELQUOR_INVALID_TEXT,
                     "argument " + std::to_string(k + 1) + ": " + Quote(given[k]) + " is not a coefficient (" + why + ")");
                return false;
            }
            c[k] = *value;
            texts.re[k] = std::move(typed.re);
            texts.im[k] = std::move(typed.im);
        }
        return true;
    } catch (...) {
        std::memset(out, 0, sizeof *out);
        Fail(out, VELQUOR_FAILED, "could not be read");
        return false;
    }
}

int SolveText(const char* const* given, unsigned flags, velquor_answer* out) noexcept
{
    for (int k = 0; k < 5; ++k) {
        if (given[k] == nullptr) {
            std::memset(out, 0, sizeof *out);
            return Fail(out, VELQUOR_INVALID_ARGUMENT, std::string("coefficient ") + kNames[k] + " has no text");
        }
    }
    std::array<CComplex, 5> c;
    TypedTexts texts;
    if (!ReadTexts(given, c, texts, out)) return out->status;
    return SolveOne(c, &texts, flags, out);
}

// Runs solve(i) for every i below n on up to `threads` threads (0: one per core), the
// calling thread among them, at least 64 equations to a thread; threads that cannot be
// started leave their share to the others, and each frees its caches when it ends.
void RunMany(std::size_t n, int threads, const std::function<void(std::size_t)>& solve)
{
    Workers workers(Workers::For(n, threads, 64));
    workers.Run(n, solve);
}

std::array<CComplex, 5> Coefficients(const velquor_complex* c)
{
    std::array<CComplex, 5> out;
    for (int k = 0; k < 5; ++k) out[k] = {c[k].re, c[k].im};
    return out;
}

} // namespace

extern "C" {

int velquor_solve(const velquor_complex coefficients[5], velquor_answer* out)
{
    return velquor_solve_flags(coefficients, 0, out);
}

int velquor_solve_text(const char* const coefficients[5], velquor_answer* out)
{
    return velquor_solve_text_flags(coefficients, 0, out);
}

int velquor_solve_flags(const velquor_complex coefficients[5], unsigned flags, velquor_answer* out)
{
    if (out == nullptr) return VELQUOR_INVALID_ARGUMENT;
    if (coefficients == nullptr) {
        std::memset(out, 0, sizeof *out);
        return Fail(out, VELQUOR_INVALID_ARGUMENT, "no coefficients");
    }
    return SolveOne(Coefficients(coefficients), nullptr, flags, out);
}

int velquor_solve_text_flags(const char* const coefficients[5], unsigned flags, velquor_answer* out)
{
    if (out == nullptr) return VELQUOR_INVALID_ARGUMENT;
    if (coefficients == nullptr) {
        std::memset(out, 0, sizeof *out);
        return Fail(out, VELQUOR_INVALID_ARGUMENT, "no coefficients");
    }
    return SolveText(coefficients, flags, out);
}

int velquor_solve_many(size_t n, const velquor_complex* coefficients, unsigned flags, velquor_answer* answers,
                       int threads)
{
    if (n == 0) return VELQUOR_OK;
    if (coefficients == nullptr || answers == nullptr) return VELQUOR_INVALID_ARGUMENT;
    RunMany(n, threads, [&](std::size_t i) { SolveOne(Coefficients(coefficients + 5 * i), nullptr, flags, answers + i); });
    return VELQUOR_OK;
}

int velquor_solve_text_many(size_t n, const char* const* texts, unsigned flags, velquor_answer* answers, int threads)
{
    if (n == 0) return VELQUOR_OK;
    if (texts == nullptr || answers == nullptr) return VELQUOR_INVALID_ARGUMENT;
    RunMany(n, threads, [&](std::size_t i) { SolveText(texts + 5 * i, flags, answers + i); });
    return VELQUOR_OK;
}

void velquor_release_thread_caches(void) { certify::ReleaseThreadCaches(); }

const char* velquor_version(void) { return version::kVersion; }

const char* velquor_status_name(int status)
{
    switch (status) {
    case VELQUOR_OK: return "ok";
    case VELQUOR_NO_SOLUTION: return "no solution";
    case VELQUOR_ALL_ZERO: return "all zero";
    case VELQUOR_INVALID_TEXT: return "invalid text";
    case VELQUOR_NOT_FINITE: return "not finite";
    case VELQUOR_INVALID_ARGUMENT: return "invalid argument";
    case VELQUOR_FAILED: return "failed";
    default: return "unknown status";
    }
}

} // extern "C"
