/*
 * Puts a message to the user in a QMessageBox, or to a responder function when one is set, and
 * checks typed texts before they are accepted. Both Show overloads meet in the one taking a
 * Request, which asks the responder or runs the box from MakeBox and gives back a Result. The
 * ToStandard and FromStandard helpers translate between these enums and Qt's. The text checks
 * report through Show as well, so a responder also answers their messages.
 */
#include "platform/ui/MessageBox.h"

#include "platform/base/Text.h"

#include <QMessageBox>

#include <utility>

namespace {

CMessageBox::Responder &CurrentResponder()
{
    // One responder for the whole program, built at first use; while it is empty, real boxes are
    // shown.
    static CMessageBox::Responder responder;
    return responder;
}

QMessageBox::StandardButtons ToStandard(CMessageBox::Buttons buttons)
{
    switch (buttons) {
    case CMessageBox::Buttons::Ok: return QMessageBox::Ok;
    case CMessageBox::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case CMessageBox::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case CMessageBox::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enum. With no default in the switch, the compiler can
    // warn of a button set that was added but not handled.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ToStandard(CMessageBox::Result result)
{
    switch (result) {
    case CMessageBox::Result::Ok: return QMessageBox::Ok;
    case CMessageBox::Result::Cancel: return QMessageBox::Cancel;
    case CMessageBox::Result::Yes: return QMessageBox::Yes;
    case CMessageBox::Result::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToStandard(CMessageBox::Icon icon)
{
    switch (icon) {
    case CMessageBox::Icon::None: return QMessageBox::NoIcon;
    case CMessageBox::Icon::Information: return QMessageBox::Information;
    case CMessageBox::Icon::Question: return QMessageBox::Question;
    case CMessageBox::Icon::Exclamation: return QMessageBox::Warning;
    case CMessageBox::Icon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

CMessageBox::Result FromStandard(int button, CMessageBox::Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return CMessageBox::Result::Ok;
    case QMessageBox::Cancel: return CMessageBox::Result::Cancel;
    case QMessageBox::Yes: return CMessageBox::Result::Yes;
    case QMessageBox::No: return CMessageBox::Result::No;
    // A code that is none of the four counts as the box being dismissed: No for YesNo, Cancel
    // where there is one.
    default: return CMessageBox::EscapeResult(buttons);
    }
}

bool HasButton(CMessageBox::Buttons buttons, CMessageBox::Result result)
{
    // Qt's button sets are bit masks, so membership is a bit test: YesNo holds Yes and No but not
    // Cancel.
    return ToStandard(buttons).testFlag(ToStandard(result));
}

} // namespace

CMessageBox::Responder CMessageBox::SetResponder(Responder responder)
{
    // Gives back the responder that was set before, so a caller can restore it; setting an empty
    // one brings the real boxes back.
    return std::exchange(CurrentResponder(), std::move(responder));
}

CMessageBox::Result CMessageBox::EscapeResult(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Result::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Result::Cancel;
    case Buttons::YesNo: return Result::No;
    }
    return Result::Ok;
}

CMessageBox::Result CMessageBox::Show(const QString &text, Buttons buttons, Icon icon, QWidget *parent)
{
    Request request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    // Yes is the default wherever the box has it. For another default, fill in a Request and call
    // the other overload.
    request.defaultButton = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Result::Yes : Result::Ok;
    return Show(request, parent);
}

CMessageBox::Result CMessageBox::Show(const Request &request, QWidget *parent)
{
    // With a responder set no widget is made and parent is not used.
    if (const Responder &responder = CurrentResponder()) {
        const Result result = responder(request);
        // A responder may only press a button the box has.
        return HasButton(request.buttons, result) ? result : EscapeResult(request.buttons);
    }

    const std::unique_ptr<QMessageBox> box = MakeBox(request, parent);
    return FromStandard(box->exec(), request.buttons);
}

std::unique_ptr<QMessageBox> CMessageBox::MakeBox(const Request &request, QWidget *parent)
{
    auto box =
        std::make_unique<QMessageBox>(ToStandard(request.icon), request.caption.isEmpty() ? Caption() : request.caption,
                                      WrappableText(request.text), ToStandard(request.buttons), parent);
    // Qt would otherwise guess the format, and a text with tags in it could be shown as rich text.
    box->setTextFormat(Qt::PlainText);
    // A default the box lacks is ignored, leaving the choice to Qt.
    if (HasButton(request.buttons, request.defaultButton))
        box->setDefaultButton(ToStandard(request.defaultButton));
    return box;
}

QString CMessageBox::WrappableText(const QString &text)
{
    // A line breaks only between words; a path or name longer than a line would run past the
    // box's edge. Zero-width spaces give it places to break without changing what is read.
    constexpr int kLongestPiece = 24;
    const QChar breakHere(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // Characters since the last space or added break.
    int run = 0;
    for (const QChar c : text) {
        out += c;
        if (c.isSpace()) {
            run = 0;
            continue;
        }
        ++run;
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('_') ||
                               c == QLatin1Char('.') || c == QLatin1Char('-');
        // A separator breaks only with something before it, so "/usr/lib" may break after "/usr/"
        // but not after the first slash. An unbroken word of 30 letters gets its break after the
        // 24th.
        if ((separator && run > 1) || run >= kLongestPiece) {
            out += breakHere;
            run = 0;
        }
    }
    return out;
}

namespace {

// Stops at the first problem, so one message appears at a time. For each text, whether it can be
// stored is checked before its length. A template, so that a list and a vector share the same
// loop.
template <typename Texts> bool CheckAll(const Texts &texts, QWidget *parent)
{
    for (const CTypedText &typed : texts) {
        if (const QString problem = CheckStorableText(typed.text, typed.what); !problem.isEmpty()) {
            CMessageBox::Show(problem, CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, parent);
            return false;
        }
        if (!CheckTypedLength(typed, parent))
            return false;
    }
    return true;
}

} // namespace

bool CheckTypedLength(const CTypedText &typed, QWidget *parent)
{
    // A maxLength of 0 or less means no limit; a text of exactly maxLength passes.
    if (typed.maxLength <= 0 || typed.text.size() <= typed.maxLength)
        return true;
    CMessageBox::Show(TooLongTextMessage(typed.what, typed.maxLength), CMessageBox::Buttons::Ok,
                      CMessageBox::Icon::Stop, parent);
    return false;
}

bool CheckTypedTexts(std::initializer_list<CTypedText> texts, QWidget *parent)
{
    return CheckAll(texts, parent);
}

bool CheckTypedTexts(const std::vector<CTypedText> &texts, QWidget *parent)
{
    return CheckAll(texts, parent);
}
