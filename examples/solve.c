/* X³ − 0.3·X² + 0.02·X = 0, typed as decimals: the roots 0, 0.1 and 0.2 exactly as
 * written, each the correctly rounded root with its bound and exact form. */
#include <velquor/velquor.h>
#include <stdio.h>

int main(void)
{
    const char *coefficients[5] = {"0", "1", "-0.3", "0.02", "0"};
    velquor_answer answer;
    if (velquor_solve_text_flags(coefficients, VELQUOR_EXACT_FORMS, &answer) != VELQUOR_OK) {
        fprintf(stderr, "%s\n", answer.message);
        return 1;
    }
    for (int k = 0; k < answer.count; ++k) {
        const velquor_root *root = &answer.roots[k];
        printf("%.17g%+.17gi  bound %.3g  multiplicity %d  exact %s\n", root->value.re, root->value.im,
               root->bound, root->multiplicity, root->exact);
    }
    return 0;
}
