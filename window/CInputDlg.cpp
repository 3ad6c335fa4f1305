// The input dialog: shows the coefficient set in its fields and reads it back on OK.
#include "window/CInputDlg.h"

#include "core/NumberParser.h"
#include "res/Commands.h"
#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "window/CHelpDlg.h"
#include "window/DialogBuilder.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace {

struct FieldBinding {
    int id;
    double CCoefficientSet::*member;
    bool imaginary; // the part's typed text: texts.im or texts.re
    int coefficient; // 0 (A) to 4 (E)
};

std::string& TypedText(CCoefficientSet& set, const FieldBinding& binding)
{
    return (binding.imaginary ? set.texts.im : set.texts.re)[binding.coefficient];
}

// The fields in the order OK reads them.
constexpr std::array<FieldBinding, 10> kBindings = {{
    {ids::kReA, &CCoefficientSet::m_reA, false, 0},
    {ids::kReB, &CCoefficientSet::m_reB, false, 1},
    {ids::kReC, &CCoefficientSet::m_reC, false, 2},
    {ids::kReD, &CCoefficientSet::m_reD, false, 3},
    {ids::kReE, &CCoefficientSet::m_reE, false, 4},
    {ids::kImA, &CCoefficientSet::m_imA, true, 0},
    {ids::kImB, &CCoefficientSet::m_imB, true, 1},
    {ids::kImC, &CCoefficientSet::m_imC, true, 2},
    {ids::kImD, &CCoefficientSet::m_imD, true, 3},
    {ids::kImE, &CCoefficientSet::m_imE, true, 4},
}};

const char* RejectionText(ParseError error)
{
    switch (error) {
    case ParseError::Empty:
        return strings::kInputEmpty;
    case ParseError::TooLarge:
        return strings::kInputTooLarge;
    case ParseError::TooSmall:
        return strings::kInputTooSmall;
    case ParseError::Malformed:
    case ParseError::None:
        break;
    }
    return strings::kInputMalformed;
}

// Says which field was rejected (by the name a screen reader gives it) above the reason.
QString RejectionMessage(const QLineEdit& field, const char* reason)
{
    return QString::fromUtf8(strings::kInputRejectedField)
        .arg(field.accessibleName(), QString::fromUtf8(reason));
}

} // namespace

CInputDlg::CInputDlg(QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, *this, templates::kInputDialog);
    ConnectOkCancel(*this);
    auto* help = qobject_cast<QPushButton*>(FindControl(*this, ids::kInputHelp));
    connect(help, &QPushButton::clicked, this, &CInputDlg::OnHelp);
}

QLineEdit* CInputDlg::Field(int id) const
{
    return FindField(*this, id);
}

int CInputDlg::exec()
{
    // The number as it was typed, or for a part never typed the shortest text that reads
    // back to the same double, so OK without edits stores exactly what was there (the
    // decimal value and a negative zero included).
    for (const FieldBinding& binding : kBindings) {
        QLineEdit* field = Field(binding.id);
        const std::string& typed = TypedText(m_coefficients, binding);
        field->setText(QString::fromStdString(typed.empty() ? ShortestText(m_coefficients.*binding.member) : typed));
        field->setCursorPosition(0);
    }
    // The first field in tab order starts with the focus.
    Field(ids::kReA)->setFocus();
    return QDialog::exec();
}

void CInputDlg::accept()
{
    // Every field is read before anything is stored: a rejected OK leaves the whole
    // coefficient set as it was.
    CCoefficientSet read = m_coefficients;
    for (const FieldBinding& binding : kBindings) {
        QLineEdit* field = Field(binding.id);
        const ParseResult result = ParseNumber(field->text().toStdString());
        if (!result) {
            QMessageBox box(QMessageBox::Warning, QString::fromUtf8(strings::kInputErrorCaption),
                            RejectionMessage(*field, RejectionText(result.error)), QMessageBox::Ok,
                            this);
            box.exec();
            activateWindow();
            field->setFocus();
            field->selectAll();
            return;
        }
        read.*binding.member = result.value;
        TypedText(read, binding) = result.text;
    }
    m_coefficients = read;
    QDialog::accept();
}

void CInputDlg::OnHelp()
{
    CHelpDlg help;
    help.exec();
}
