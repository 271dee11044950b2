#include "platform/forms/qt/qt_form.h"

#include "platform/forms/line_breaks.h"
#include "platform/forms/qt/qt_text.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <limits>

namespace backend::qt {

class FormWindow final : public QWidget {
public:
    std::function<void()> closed;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        if (event->isAccepted() && closed)
            closed();
    }
};

namespace {

// Qt measures in device-independent pixels of 96 per inch and scales them to
// the screen itself, so only a description made at another density needs
// converting.
int logical(int measure, int pixels_per_inch)
{
    return static_cast<int>(std::lround(measure * 96.0 / pixels_per_inch));
}

QColor qt_color(TColor color)
{
    return QColor(color.red, color.green, color.blue);
}

// Fontconfig picks the nearest installed face when the named one is missing.
void apply_font(QWidget& widget, const TFontDescription& description, int pixels_per_inch)
{
    QFont font(from_utf8(description.name));
    if (description.height < 0) {
        font.setPixelSize(logical(-description.height, pixels_per_inch));
    } else {
        // A positive height is the whole character cell, leading included.
        int cell = logical(description.height, pixels_per_inch);
        font.setPixelSize(cell);
        font.setPixelSize(std::max(1, cell * cell / QFontMetrics(font).height()));
    }
    widget.setFont(font);

    QPalette palette = widget.palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, qt_color(description.color));
    widget.setPalette(palette);
}

Qt::WindowFlags window_flags(TBorderIcons icons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.system_menu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void place(QWidget& widget, const TControlDescription& control, int pixels_per_inch)
{
    widget.setObjectName(from_utf8(control.name));
    widget.setGeometry(logical(control.left, pixels_per_inch), logical(control.top, pixels_per_inch),
                       logical(control.width, pixels_per_inch), logical(control.height, pixels_per_inch));
    if (control.font)
        apply_font(widget, *control.font, pixels_per_inch);
}

class EditPeer final : public ControlPeer {
public:
    explicit EditPeer(QLineEdit& edit)
        : edit_(edit)
    {
    }
    std::string text() const override { return edit_.text().toStdString(); }
    void set_text(std::string_view text) override { edit_.setText(from_utf8(text)); }

private:
    QLineEdit& edit_;
};

// Captions show literally: a "&" would otherwise mark an accelerator, "&&" is one "&".
class ButtonPeer final : public ControlPeer {
public:
    explicit ButtonPeer(QPushButton& button)
        : button_(button)
    {
    }
    std::string text() const override
    {
        return button_.text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
    }
    void set_text(std::string_view text) override
    {
        button_.setText(from_utf8(text).replace(u'&', QStringLiteral("&&")));
        button_.setAccessibleName(from_utf8(text));
    }

private:
    QPushButton& button_;
};

QString tooltip_text(const QString& text)
{
    return QString::fromStdU16String(with_line_breaks<char16_t>(text.toStdU16String()));
}

// A label sizes itself to its caption and keeps its left and top edges. A
// caption wider than the window ends in "…" at the window's edge, and its
// tooltip and the name screen readers speak then hold the whole text. Its
// text can be selected with the mouse and, once clicked, the keyboard; Tab
// still passes it by. What is shown may be cut, so copying, by the menu or
// Ctrl+C, always takes the whole caption.
class CaptionLabel final : public QLabel {
public:
    explicit CaptionLabel(QWidget* parent)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

    const QString& caption() const { return caption_; }

    void set_caption(const QString& caption)
    {
        caption_ = caption;
        setText(caption);
        adjustSize();
        const int room = parentWidget()->width() - x();
        const bool cut = width() > room;
        if (cut) {
            const int around_text = width() - fontMetrics().horizontalAdvance(caption);
            setText(fontMetrics().elidedText(caption, Qt::ElideRight, room - around_text));
            resize(room, height());
        }
        // Qt draws a selectable label's text at the label's top, a plain
        // one centred with its baseline rounded: a margin sets it where a
        // plain label would, so that the window looks as it did.
        const QFontMetricsF metrics(font());
        const int drop = qRound((height() - metrics.height()) / 2 + metrics.ascent()) - qRound(metrics.ascent());
        setContentsMargins(0, drop, 0, -drop);
        setToolTip(cut ? tooltip_text(caption) : QString());
        setAccessibleName(cut ? caption : QString());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy))
            copy();
        else
            QLabel::keyPressEvent(event);
    }

    // Qt's own entry for a label, in the language of its translations.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu menu(this);
        QAction* copy_entry = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy") + u'\t' +
                                             QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
        connect(copy_entry, &QAction::triggered, this, &CaptionLabel::copy);
        menu.exec(event->globalPos());
    }

private:
    QString caption_;

    void copy() const { QGuiApplication::clipboard()->setText(caption_); }
};

class LabelPeer final : public ControlPeer {
public:
    explicit LabelPeer(CaptionLabel& label)
        : label_(label)
    {
    }
    std::string text() const override { return label_.caption().toStdString(); }
    void set_text(std::string_view text) override { label_.set_caption(from_utf8(text)); }

private:
    CaptionLabel& label_;
};

} // namespace

QtForm::QtForm(const TWindowDescription& window)
    : window_(std::make_unique<FormWindow>())
    , pixels_per_inch_(window.pixels_per_inch)
    , position_(window.position)
{
    window_->setWindowTitle(from_utf8(window.caption));
    window_->setWindowFlags(window_flags(window.border_icons));
    QSize client(logical(window.client_width, pixels_per_inch_), logical(window.client_height, pixels_per_inch_));
    if (window.border_style == TBorderStyle::Single)
        window_->setFixedSize(client);
    else
        window_->resize(client);
    if (position_ == TPosition::Designed)
        window_->move(logical(window.left, pixels_per_inch_), logical(window.top, pixels_per_inch_));

    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, qt_color(window.color));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    apply_font(*window_, window.font, pixels_per_inch_);
}

QtForm::~QtForm() = default;

std::unique_ptr<ControlPeer> QtForm::create_edit(const TControlDescription& control)
{
    auto* edit = new QLineEdit(window_.get());
    place(*edit, control, pixels_per_inch_);
    // Qt cuts a longer paste at 32767 characters without a word, which
    // could change the answer (zeros before an amount would read as 0).
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(from_utf8(control.text));
    // Named after the label right before it, as Windows' screen readers do.
    if (label_before_next_)
        edit->setAccessibleName(label_before_next_->text());
    label_before_next_ = nullptr;
    if (control.tab_order)
        tab_stops_[*control.tab_order] = edit;
    return std::make_unique<EditPeer>(*edit);
}

std::unique_ptr<ControlPeer> QtForm::create_button(const TControlDescription& control, std::function<void()> on_click)
{
    auto* button = new QPushButton(window_.get());
    place(*button, control, pixels_per_inch_);
    // Outside a dialog this makes Enter click the button while it has the
    // focus, as Space does, without making it the window's default button.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, button, [on_click = std::move(on_click)] { on_click(); });
    label_before_next_ = nullptr;
    if (control.tab_order)
        tab_stops_[*control.tab_order] = button;
    auto peer = std::make_unique<ButtonPeer>(*button);
    peer->set_text(control.text);
    return peer;
}

std::unique_ptr<ControlPeer> QtForm::create_label(const TControlDescription& control)
{
    auto* label = new CaptionLabel(window_.get());
    place(*label, control, pixels_per_inch_);
    auto peer = std::make_unique<LabelPeer>(*label);
    peer->set_text(control.text);
    label_before_next_ = label;
    return peer;
}

void QtForm::show()
{
    QWidget* previous = nullptr;
    for (auto& [order, stop] : tab_stops_) {
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    if (position_ == TPosition::ScreenCenter) {
        // The frame's size is the window manager's, unknown before the window
        // is shown, so the client area is what stands in the centre.
        QRect client(QPoint(), window_->size());
        client.moveCenter(window_->screen()->availableGeometry().center());
        window_->setGeometry(client);
    }
    window_->show();
    if (!tab_stops_.empty())
        tab_stops_.begin()->second->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* QtForm::widget() const
{
    return window_.get();
}

void QtForm::on_closed(std::function<void()> closed)
{
    window_->closed = std::move(closed);
}

} // namespace backend::qt
