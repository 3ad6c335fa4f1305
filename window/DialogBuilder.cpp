// Builds dialogs and menus from their templates.
#include "window/DialogBuilder.h"

#include "res/Commands.h"
#include "window/CDialogUnits.h"
#include "window/COwnerDrawButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>

#include <vector>

using templates::ControlKind;
using templates::ControlTemplate;
namespace style = templates::style;
namespace frame = templates::frame;

namespace {

constexpr char kControlId[] = "controlId";

Qt::WindowFlags FrameFlags(unsigned frameFlags)
{
    if (!(frameFlags & frame::kCaption))
        return Qt::Dialog | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frameFlags & frame::kSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

Qt::Alignment LabelAlignment(unsigned s)
{
    Qt::Alignment alignment = (s & style::kCenter)  ? Qt::AlignHCenter
                              : (s & style::kRight) ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    return alignment | ((s & style::kCenterV) ? Qt::AlignVCenter : Qt::AlignTop);
}

QWidget* CreatePushButton(const ControlTemplate& c, QWidget& parent)
{
    auto* button = c.kind == ControlKind::OwnerDrawButton
                       ? new COwnerDrawButton(&parent)
                       : new QPushButton(QString::fromUtf8(c.text), &parent);
    button->setDefault(c.style & style::kDefault);
    return button;
}

QWidget* CreateEdit(const ControlTemplate& c, QWidget& parent)
{
    auto* edit = new QLineEdit(&parent);
    edit->setReadOnly(c.style & style::kReadOnly);
    edit->setFrame(c.style & style::kBorder);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return edit;
}

QWidget* CreateLabel(const ControlTemplate& c, QWidget& parent)
{
    auto* label = new QLabel(QString::fromUtf8(c.text), &parent);
    // Labels never treat "&" as a mnemonic: plain text throughout.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(LabelAlignment(c.style));
    // A static text wraps at its width unless it is centred vertically on one line.
    label->setWordWrap(!(c.style & style::kCenterV));
    if (c.style & style::kSunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QWidget* CreatePicture(const ControlTemplate& c, QWidget& parent)
{
    auto* picture = new QLabel(&parent);
    // A picture shows at its own size from the control's top left corner.
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (c.kind == ControlKind::Icon)
        picture->setPixmap(ResourceIcon(c.resource).pixmap(32, 32));
    else
        picture->setPixmap(ResourceBitmap(c.resource));
    // A child label paints no background of its own, so a transparent picture needs
    // nothing more: what lies beneath shows around the image.
    return picture;
}

QWidget* CreateControl(const ControlTemplate& c, QWidget& parent)
{
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
        return CreatePushButton(c, parent);
    case ControlKind::Edit:
        return CreateEdit(c, parent);
    case ControlKind::Label:
        return CreateLabel(c, parent);
    case ControlKind::Icon:
    case ControlKind::Bitmap:
        break;
    }
    return CreatePicture(c, parent);
}

Qt::FocusPolicy FocusPolicy(const ControlTemplate& c)
{
    if (c.style & style::kTabStop)
        return Qt::StrongFocus;
    // A field without a tab stop still takes the focus when clicked.
    return c.kind == ControlKind::Edit ? Qt::ClickFocus : Qt::NoFocus;
}

} // namespace

QFont DialogFont(int pointSize)
{
    QStringList families;
    for (const char* family : templates::kFontFamilies)
        families << QString::fromUtf8(family);
    QFont font;
    font.setFamilies(families);
    font.setPointSize(pointSize);
    return font;
}

void BuildDialog(QDialog& dialog, QWidget& client, const templates::DialogTemplate& t)
{
    dialog.setWindowFlags(FrameFlags(t.frame));
    dialog.setWindowTitle(QString::fromUtf8(t.caption));
    if (t.name)
        dialog.setAccessibleName(QString::fromUtf8(t.name));
    if (t.description)
        dialog.setAccessibleDescription(QString::fromUtf8(t.description));
    dialog.setFont(DialogFont(t.pointSize));
    const CDialogUnits units(dialog.font());
    client.setFixedSize(units.ToPixels(0, 0, t.w, t.h).size());

    std::vector<QWidget*> created;
    for (const ControlTemplate& c : t.controls) {
        QWidget* widget = CreateControl(c, client);
        widget->setProperty(kControlId, c.id);
        widget->setGeometry(units.ToPixels(c.x, c.y, c.w, c.h));
        widget->setFocusPolicy(FocusPolicy(c));
        if (c.name)
            widget->setAccessibleName(QString::fromUtf8(c.name));
        // Each control goes beneath the ones before it: the first is on top.
        widget->lower();
        created.push_back(widget);
    }
    // A label linked to its field names it to assistive technology. The linked texts
    // hold no "&", so the link adds no shortcut and the label looks as before.
    for (std::size_t i = 0; i < created.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(created[i]);
        if (!label || !t.controls[i].buddy)
            continue;
        for (std::size_t j = 0; j < created.size(); ++j) {
            if (t.controls[j].id == t.controls[i].buddy)
                label->setBuddy(created[j]);
        }
    }
    QWidget* previous = nullptr;
    for (QWidget* widget : created) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

void BuildMenuBar(QMenuBar& menuBar, std::span<const templates::MenuTemplate> rows,
                  const std::function<void(int)>& onCommand)
{
    QMenu* popup = nullptr;
    for (const templates::MenuTemplate& row : rows) {
        switch (row.row) {
        case templates::MenuRow::Popup:
            popup = menuBar.addMenu(QString::fromUtf8(row.text));
            break;
        case templates::MenuRow::Separator:
            popup->addSeparator();
            break;
        case templates::MenuRow::Item: {
            QAction* action = popup->addAction(QString::fromUtf8(row.text));
            action->setData(row.command);
            const int command = row.command;
            QObject::connect(action, &QAction::triggered, &menuBar,
                             [onCommand, command] { onCommand(command); });
            break;
        }
        }
    }
}

QWidget* FindControl(const QWidget& dialog, int id)
{
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // Controls of a dialog nested inside this one belong to that dialog.
        if (widget->window() != &dialog)
            continue;
        const QVariant value = widget->property(kControlId);
        if (value.isValid() && value.toInt() == id)
            return widget;
    }
    return nullptr;
}

QLineEdit* FindField(const QWidget& dialog, int id)
{
    return qobject_cast<QLineEdit*>(FindControl(dialog, id));
}

QIcon ResourceIcon(int id)
{
    QIcon icon;
    if (id == ids::kIconMain) {
        icon.addFile(QStringLiteral(":/res/velquor-32.png"), QSize(32, 32));
        icon.addFile(QStringLiteral(":/res/velquor-16.png"), QSize(16, 16));
        // The X drawn at 64 pixels: the 32 pixel image at a device pixel ratio of 2 (that
        // of the 16 pixel image is the 32 pixel one). QIcon picks by device pixels.
        icon.addFile(QStringLiteral(":/res/velquor-64.png"), QSize(64, 64));
    }
    return icon;
}

QPixmap ResourceBitmap(int id)
{
    if (id != ids::kBitmapTitle)
        return QPixmap();
    // The picture and its drawing for twice the pixel density: QIcon hands out the one
    // the screens' device pixel ratio needs (scaled down from the larger one in between),
    // with that ratio set, so it always covers 500 × 280 device-independent pixels.
    QIcon picture;
    picture.addFile(QStringLiteral(":/res/title.bmp"), QSize(500, 280));
    picture.addFile(QStringLiteral(":/res/title@2x.png"), QSize(1000, 560));
    return picture.pixmap(QSize(500, 280));
}

void ConnectOkCancel(QDialog& dialog)
{
    if (auto* ok = qobject_cast<QPushButton*>(FindControl(dialog, ids::kOk)))
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    if (auto* cancel = qobject_cast<QPushButton*>(FindControl(dialog, ids::kCancel)))
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}
