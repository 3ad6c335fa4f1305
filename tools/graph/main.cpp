// Draws the graph dialog's picture of one equation into a file, as Save does:
//   velquor-graph-picture OUT.png|OUT.svg SCALE A B C D E
// with the coefficients in the companion's syntax. Run it with QT_SCALE_FACTOR=2 for the
// picture a screen at twice the pixel density shows.
#include "cli/Coefficients.h"
#include "core/SolveLogic.h"
#include "window/CGraphDlg.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 8) {
        std::fprintf(stderr, "usage: velquor-graph-picture OUT SCALE A B C D E\n");
        return 2;
    }
    std::array<CComplex, 5> coefficients;
    TypedTexts typed;
    for (int k = 0; k < 5; ++k) {
        std::string why;
        TypedCoefficient texts;
        const auto value = ParseCoefficient(argv[3 + k], why, &texts);
        if (!value) {
            std::fprintf(stderr, "%s: %s\n", argv[3 + k], why.c_str());
            return 2;
        }
        coefficients[k] = *value;
        typed.re[k] = texts.re;
        typed.im[k] = texts.im;
    }
    CCoefficientSet set = MakeCoefficientSet(coefficients);
    set.texts = typed;
    const SolveOutcome outcome = SolveCoefficientSet(set);
    const RootPictureData data{coefficients, outcome.roots, outcome.solutions, outcome.details, typed};
    CGraphDlg dialog(data);
    dialog.Picture().ensurePolished();
    const bool ok = dialog.Picture().SaveTo(QString::fromLocal8Bit(argv[1]), std::stoi(argv[2]));
    return ok ? 0 : 1;
}
