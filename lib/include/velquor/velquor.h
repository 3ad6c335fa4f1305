/* libvelquor: the certified roots of A·X⁴ + B·X³ + C·X² + D·X + E = 0 for programs.
 *
 * Every root is the correctly rounded root of the equation as given (part by part the
 * nearest double, ties to even), with its exact multiplicity and a bound on its distance
 * from the true root. Coefficients given as doubles are taken exactly; coefficients given
 * as texts are the decimal numbers written (0.1 is 1/10).
 *
 * Every function is thread-safe and re-entrant: any number of threads may call them at
 * once, on their own answers.
 */
#ifndef VELQUOR_H
#define VELQUOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && defined(VELQUOR_SHARED_BUILD)
#define VELQUOR_API __declspec(dllexport)
#elif defined(__GNUC__)
#define VELQUOR_API __attribute__((visibility("default")))
#else
#define VELQUOR_API
#endif

typedef struct velquor_complex {
    double re;
    double im;
} velquor_complex;

/* An answer's status. */
enum {
    VELQUOR_OK = 0,               /* the roots are in the answer */
    VELQUOR_NO_SOLUTION = 1,      /* only E is nonzero: no number solves the equation */
    VELQUOR_ALL_ZERO = 2,         /* every coefficient is zero: every number solves it */
    VELQUOR_INVALID_TEXT = 3,     /* a coefficient text is not a number (message says which) */
    VELQUOR_NOT_FINITE = 4,       /* a coefficient is infinite or NaN: nothing certified */
    VELQUOR_INVALID_ARGUMENT = 5, /* a null pointer where an array was needed */
    VELQUOR_FAILED = 6            /* the engine failed on this equation (out of memory) */
};

/* How a root's value was decided. */
enum {
    VELQUOR_DECIDED_FAST = 0,  /* disks in double-double arithmetic */
    VELQUOR_DECIDED_EXACT = 1, /* exact arithmetic: an exact root, or a rational one */
    VELQUOR_DECIDED_BALL = 2,  /* ball arithmetic at rising precision */
    VELQUOR_UNPROVED = 3       /* not decided in the time allowed: the nearest double to the
                                  centre of a ball that holds the root (the bound holds) */
};

/* Flags. */
enum {
    VELQUOR_EXACT_FORMS = 1 /* also find each root's exact form where it has one */
};

typedef struct velquor_root {
    velquor_complex value; /* the correctly rounded root; a zero part is +0 */
    double bound;          /* >= |value - root|; 0 where value is the root; infinite
                              where no bound can be given (a root beyond the double range) */
    int multiplicity;      /* how many times it is a root, exactly */
    int decided;           /* VELQUOR_DECIDED_FAST ... VELQUOR_UNPROVED */
    char exact[128];       /* with VELQUOR_EXACT_FORMS, its exact value in UTF-8 ("1/3",
                              "-5/2+3/4i", "(1+√5)/2"), else or where it has none "" */
} velquor_root;

typedef struct velquor_answer {
    int status;    /* VELQUOR_OK ... VELQUOR_FAILED */
    int degree;    /* the degree of the equation, 0 to 4 */
    int count;     /* the number of roots in roots[], with repeats: the degree where
                      status is VELQUOR_OK, else 0 */
    velquor_root roots[4]; /* ascending by real part, then imaginary part */
    char message[256];     /* "" where status is VELQUOR_OK, else what went wrong, in UTF-8 */
} velquor_answer;

/* The equation with the five coefficients A (of X⁴) to E, as doubles taken exactly.
 * Returns the answer's status. */
VELQUOR_API int velquor_solve(const velquor_complex coefficients[5], velquor_answer *out);

/* The same with the coefficients as texts, A to E, in UTF-8, each "RE", "IMi", "RE+IMi"
 * or "RE-IMi" ("2", "-0.5i", "1+2i", "3-4e-05i"; full-width digits and signs too), the
 * equation solved being that of the decimal numbers written. */
VELQUOR_API int velquor_solve_text(const char *const coefficients[5], velquor_answer *out);

/* velquor_solve and velquor_solve_text with flags (VELQUOR_EXACT_FORMS). */
VELQUOR_API int velquor_solve_flags(const velquor_complex coefficients[5], unsigned flags, velquor_answer *out);
VELQUOR_API int velquor_solve_text_flags(const char *const coefficients[5], unsigned flags, velquor_answer *out);

/* n equations at once: coefficients[5*i .. 5*i+4] (texts: texts[5*i .. 5*i+4]) are
 * equation i, whose answer goes to answers[i]; on `threads` threads (0: one per core).
 * Every equation gets its answer, in input order, the same whatever the number of threads.
 * Returns VELQUOR_OK, or VELQUOR_INVALID_ARGUMENT (n > 0 with a null array) with no answer
 * written. */
VELQUOR_API int velquor_solve_many(size_t n, const velquor_complex *coefficients, unsigned flags,
                                   velquor_answer *answers, int threads);
VELQUOR_API int velquor_solve_text_many(size_t n, const char *const *texts, unsigned flags,
                                        velquor_answer *answers, int threads);

/* Frees what the calling thread keeps for exact and ball arithmetic (caches that make the
 * next hard equation on it faster): for a thread of the program's own that solved and is
 * about to end. The batch functions do it for the threads they start. */
VELQUOR_API void velquor_release_thread_caches(void);

/* The library's version, "MAJOR.MINOR.PATCH.TWEAK". */
VELQUOR_API const char *velquor_version(void);

/* A short English name of a status ("ok", "no solution", ...). */
VELQUOR_API const char *velquor_status_name(int status);

#ifdef __cplusplus
}
#endif

#endif /* VELQUOR_H */
